#include "ui/UISettings.h"

#include "app/Bridge.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kFontSize = 32;
constexpr pel::Color4B kBrown{149, 77, 20, 255};
constexpr float kToggleTop = -129;
constexpr float kToggleLabelGap = 10, kBoardMargin = 24;
constexpr float kButtonLeft = -162.25f, kShareTop = -258, kMoreTop = -368.4f;
constexpr float kShareCaptionY = -303, kMoreCaptionY = -413;

} // namespace

bool UISettings::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("设置面板"));

    // Each half of the board holds a switch's name and, just right of it, its toggle, the pair
    // centred in the half. Both names are drawn at one size, narrowed together only when the wider
    // one has no room at full size.
    sfxLabel_ = addCaption("音效", {});
    bgmLabel_ = addCaption("背景音乐", {});
    addToggles(sfxOff_, sfxOn_, {}, &UISettings::onSfxClick);
    addToggles(bgmOff_, bgmOn_, {}, &UISettings::onBgmClick);
    const float toggleWidth = sfxOn_->getContentSize().width, half = kWidth / 2 - kBoardMargin;
    const float room = half - kToggleLabelGap - toggleWidth;
    const float widest = std::max(sfxLabel_->getContentSize().width, bgmLabel_->getContentSize().width);
    const float scale = widest > room ? room / widest : 1;
    const float rowY = kToggleTop - sfxOn_->getContentSize().height / 2;
    const std::pair<pel::Label*, std::pair<pel::Button*, pel::Button*>> rows[] = {
        {sfxLabel_.get(), {sfxOff_.get(), sfxOn_.get()}}, {bgmLabel_.get(), {bgmOff_.get(), bgmOn_.get()}}};
    for (int i = 0; i < 2; ++i) {
        auto [label, toggles] = rows[i];
        label->setTextColor(kBrown);
        label->setAnchorPoint({1, 0.5f});
        label->setScale(scale);
        const float width = label->getContentSize().width * scale + kToggleLabelGap + toggleWidth;
        const float centre = (i == 0 ? -1.0f : 1.0f) * half / 2;
        const float toggleLeft = centre + width / 2 - toggleWidth;
        label->setPosition(toggleLeft - kToggleLabelGap, rowY);
        toggles.first->setPosition(toggleLeft, kToggleTop);
        toggles.second->setPosition(toggleLeft, kToggleTop);
    }

    share_ = addWideButton(kShareTop, &UISettings::onShareClick);
    shareCaption_ = addCaption("攻略按钮", {0, kShareCaptionY});
    const bool more = Bridge::shouldShowMoreBtn();
    more_ = addWideButton(kMoreTop, more ? &UISettings::onMoreClick : &UISettings::onCloseClick);
    moreCaption_ = addCaption(more ? "更多按钮" : "完成按钮", {0, kMoreCaptionY});
    for (auto* caption : {shareCaption_.get(), moreCaption_.get()}) caption->enableOutline(kBrown, 2);

    showSwitch(*sfxOff_, *sfxOn_, HXResUtil::isSfxOn());
    showSwitch(*bgmOff_, *bgmOn_, HXResUtil::isBgmOn());
    return true;
}

void UISettings::addToggles(pel::Ptr<pel::Button>& off, pel::Ptr<pel::Button>& on, pel::Vec2 topLeft,
                            void (UISettings::*onClick)(pel::Node*)) {
    off = pel::Button::create("cbOff", "cbDown", "cbOff", callback(onClick));
    on = pel::Button::create("cbOn", "cbDown", "cbOff", callback(onClick));
    for (const auto& toggle : {off, on}) {
        toggle->setAnchorPoint({0, 1});
        toggle->setPosition(topLeft);
        addChild(toggle, 1);
    }
}

pel::Ptr<pel::Label> UISettings::addCaption(const std::string& key, pel::Vec2 at) {
    auto label = pel::Label::create(UTLanguage::getLocalizedString(key), "font.ttf", kFontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    addChild(label, 2);
    return label;
}

pel::Ptr<pel::Button> UISettings::addWideButton(float top, void (UISettings::*onClick)(pel::Node*)) {
    auto button = pel::Button::create("yellowBtn", "yellowBtnDown", "yellowBtnDisable", callback(onClick));
    button->setAnchorPoint({0, 1});
    button->setPosition(kButtonLeft, top);
    addChild(button, 1);
    return button;
}

void UISettings::showSwitch(pel::Button& off, pel::Button& on, bool isOn) {
    off.setVisible(!isOn);
    on.setVisible(isOn);
}

// Pressing the toggle on show flips the switch: the off toggle switches it on, the on toggle off.
void UISettings::onSfxClick(pel::Node* sender) {
    const bool on = sender == sfxOff_.get();
    HXResUtil::setSfxOn(on);
    showSwitch(*sfxOff_, *sfxOn_, on);
}

void UISettings::onBgmClick(pel::Node* sender) {
    const bool on = sender == bgmOff_.get();
    HXResUtil::setBgmOn(on);
    showSwitch(*bgmOff_, *bgmOn_, on);
}

void UISettings::onShareClick(pel::Node*) {
    Bridge::socialShare(UTLanguage::getLocalizedString("分享文字"),
                    "res/" + UTLanguage::getLocalizedConfPath("promote.png"));
}

void UISettings::onMoreClick(pel::Node*) { Bridge::showMore(); }

void UISettings::onCloseClick(pel::Node*) { closeMe(true); }

void UISettings::preCloseMe(bool) { notify::post(notify::N_UI_SETTINGS_CLOSED); }
