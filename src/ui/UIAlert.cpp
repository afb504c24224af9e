/*
 * Builds either box on one panel, with showMessage laying out the title and text that both share.
 * Button presses go through two handlers that ignore a closing box, start the closing and only
 * then hand the answer to the callback. The closing handler runs separately, from preCloseMe.
 */
#include "ui/UIAlert.h"

#include "app/UTLanguage.h"

#include <utility>

namespace {

constexpr float kMessageFontSize = 32, kMessageWrap = 470, kMessageTop = -72.8f;
constexpr float kButtonGap = 10; // between the message and the buttons' tops
constexpr pel::Color4B kMessageColour{124, 87, 41, 255};

} // namespace

bool UIAlert::init() { return UIPanelBase::init(kWidth, kHeight, false); }

void UIAlert::showMessage(const std::string& title, const std::string& text) {
    // The title is a key and is localised here, while the text is shown as passed in.
    getTitleLabel()->setString(UTLanguage::getLocalizedString(title));
    message_ = pel::Label::create(text, "font.ttf", kMessageFontSize, kMessageWrap, pel::TextAlign::Center);
    message_->setTextColor(kMessageColour);
    message_->setAnchorPoint({0.5f, 1});
    message_->setPosition(0, kMessageTop);
    // The room left for the text is -72.8 + 226 - 10 = 143.2, so a long message cannot run into
    // the buttons.
    fitTextHeight(*message_, kMessageTop - kButtonY - kButtonGap);
    addChild(message_);
}

void UIAlert::showAlert(const std::string& text) {
    showMessage("警告", text);
    // OK shares the handler of "no", but showAlert sets no callback, so nothing is answered.
    yes_ = pel::Button::create("zxRightBtn", "zxRightBtn", {}, callback(&UIAlert::closeBtnClick));
    yes_->setAnchorPoint({0.5f, 1}); // the buttons hang from their row's top
    yes_->setPosition(0, kButtonY);
    addChild(yes_);
}

void UIAlert::showConfirm(const std::string& text, Answer answer) {
    showMessage("是否确认?", text);
    callback_ = std::move(answer);
    yes_ = pel::Button::create("zxRightBtn", "zxRightBtn", {}, callback(&UIAlert::onYesBtnClick));
    yes_->setAnchorPoint({0, 1}); // the pair's outer edges sit the same distance from the middle
    yes_->setPosition(kYesX, kButtonY);
    addChild(yes_);
    no_ = pel::Button::create("noBtn", "noBtn", {}, callback(&UIAlert::closeBtnClick));
    no_->setAnchorPoint({0, 1});
    no_->setPosition(kNoX, kButtonY);
    addChild(no_);
}

void UIAlert::onYesBtnClick(pel::Node*) {
    if (isClosing()) return;
    closeMe(true);
    // The callback is emptied before it is called, so it cannot run a second time, even if the
    // answer leads back into this box.
    if (auto answer = std::exchange(callback_, nullptr)) answer(true);
}

void UIAlert::closeBtnClick(pel::Node*) {
    if (isClosing()) return;
    closeMe(true);
    if (auto answer = std::exchange(callback_, nullptr)) answer(false);
}

void UIAlert::preCloseMe(bool) {
    if (auto handler = std::exchange(onClosing_, nullptr)) handler();
}
