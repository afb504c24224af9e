#include "ui/UISettings.h"

#include "app/Bridge.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "ui/UITextSize.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

constexpr pel::Color4B kBrown{149, 77, 20, 255};
constexpr pel::Vec2 kSfxToggle{-140, -129}, kBgmToggle{126.2f, -129}; // room for either name at full size
constexpr float kToggleLabelGap = 10, kBoardMargin = 24;
constexpr float kButtonLeft = -162.25f, kShareTop = -258, kMoreTop = -368.4f;
constexpr float kShareCaptionY = -303, kMoreCaptionY = -413;
// The grid of a host that offers files: three rows of two buttons across the board, below the switches,
// their captions a little smaller and narrowed to stay on their buttons (never below the smallest size).
constexpr float kGridTop = -212, kGridRowStep = 96, kGridButtonWidth = 258, kGridButtonHeight = 80, kGridGap = 12,
                kGridCaptionSize = 26, kGridCaptionMargin = 10;

} // namespace

bool UISettings::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("设置面板"));

    addToggles(sfxOff_, sfxOn_, kSfxToggle, &UISettings::onSfxClick);
    addToggles(bgmOff_, bgmOn_, kBgmToggle, &UISettings::onBgmClick);
    // Each switch's name stands just left of it, so a longer translation grows away from it. Both
    // names are drawn at one size: if the effects name, with the board's edge to its left, had no
    // room at full size, both would be narrowed alike.
    const float rowY = kSfxToggle.y - sfxOn_->getContentSize().height / 2;
    sfxLabel_ = addCaption("音效", {kSfxToggle.x - kToggleLabelGap, rowY});
    bgmLabel_ = addCaption("背景音乐", {kBgmToggle.x - kToggleLabelGap, rowY});
    const float room = kSfxToggle.x - kToggleLabelGap - (-kWidth / 2 + kBoardMargin);
    const float width = sfxLabel_->getContentSize().width;
    for (auto* label : {sfxLabel_.get(), bgmLabel_.get()}) {
        label->setTextColor(kBrown);
        label->setAnchorPoint({1, 0.5f});
        label->setScale(width > room ? room / width : 1);
    }

    share_ = addWideButton(kShareTop, &UISettings::onShareClick);
    shareCaption_ = addCaption("攻略按钮", {0, kShareCaptionY});
    const bool more = Bridge::shouldShowMoreBtn();
    more_ = addWideButton(kMoreTop, more ? &UISettings::onMoreClick : &UISettings::onCloseClick);
    moreCaption_ = addCaption(more ? "更多按钮" : "完成按钮", {0, kMoreCaptionY});
    for (auto* caption : {shareCaption_.get(), moreCaption_.get()}) caption->enableOutline(kBrown, 2);
    if (Bridge::offersSaveFile()) addFileGrid();

    showSwitch(*sfxOff_, *sfxOn_, HXResUtil::isSfxOn());
    showSwitch(*bgmOff_, *bgmOn_, HXResUtil::isBgmOn());
    return true;
}

void UISettings::addToggles(pel::Ptr<pel::Button>& off, pel::Ptr<pel::Button>& on, pel::Vec2 topLeft,
                            void (UISettings::*onClick)(pel::Node*)) {
    // Off and on are references to the panel's members; the click handlers later compare the
    // sender with those members. Both buttons share one handler.
    off = pel::Button::create("cbOff", "cbDown", "cbOff", callback(onClick));
    on = pel::Button::create("cbOn", "cbDown", "cbOff", callback(onClick));
    for (const auto& toggle : {off, on}) {
        toggle->setAnchorPoint({0, 1});
        toggle->setPosition(topLeft);
        addChild(toggle, 1);
    }
}

pel::Ptr<pel::Label> UISettings::addCaption(const std::string& key, pel::Vec2 at, float size) {
    auto label = pel::Label::create(UTLanguage::getLocalizedString(key), "font.ttf", size);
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

void UISettings::addFileGrid() {
    const std::tuple<pel::Ptr<pel::Button>*, const char*, void (UISettings::*)(pel::Node*)> added[] = {
        {&export_, "导出存档", &UISettings::onExportClick},
        {&import_, "导入存档", &UISettings::onImportClick},
        {&replayExport_, "下载回放", &UISettings::onReplayExportClick},
        {&replayPlay_, "播放回放", &UISettings::onReplayPlayClick}};
    std::vector<std::pair<pel::Button*, pel::Label*>> cells = {{share_.get(), shareCaption_.get()},
                                                                {more_.get(), moreCaption_.get()}};
    for (const auto& [button, key, onClick] : added) {
        *button = addWideButton(0, onClick);
        cells.emplace_back(button->get(), addCaption(key, {}).get());
    }
    const pel::Size full = share_->getContentSize();
    for (size_t i = 0; i < cells.size(); ++i) {
        auto [button, caption] = cells[i];
        const float left = i % 2 == 0 ? -kGridGap / 2 - kGridButtonWidth : kGridGap / 2;
        const float top = kGridTop - static_cast<float>(i / 2) * kGridRowStep;
        button->setScaleX(kGridButtonWidth / full.width);
        button->setScaleY(kGridButtonHeight / full.height);
        button->setPosition(left, top);
        caption->setPosition(left + kGridButtonWidth / 2, top - kGridButtonHeight / 2);
        caption->setFontSize(kGridCaptionSize);
        caption->enableOutline(kBrown, 2);
        // A longer translation is drawn narrower to stay on its button, down to the smallest size.
        const float room = kGridButtonWidth - 2 * kGridCaptionMargin, width = caption->getContentSize().width;
        if (width > room) caption->setScale(std::max(room / width, uitext::kMinSize / kGridCaptionSize));
    }
}

// Exactly one of the two is visible afterwards, so only the button for the current state can be
// pressed.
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
    // Works like onSfxClick: the sender alone decides the new state, and the stored one is not
    // read.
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

void UISettings::onExportClick(pel::Node*) { Bridge::exportSave(); }

void UISettings::onImportClick(pel::Node*) { Bridge::importSave(); }

void UISettings::onReplayExportClick(pel::Node*) { Bridge::exportReplay(); }

void UISettings::onReplayPlayClick(pel::Node*) { Bridge::playReplay(); }

void UISettings::preCloseMe(bool) { notify::post(notify::N_UI_SETTINGS_CLOSED); }
