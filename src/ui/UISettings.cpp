#include "ui/UISettings.h"

#include "app/Bridge.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"


namespace {

constexpr pel::Color4B kBrown{149, 77, 20, 255};
constexpr pel::Vec2 kSfxToggle{-140, -129}, kBgmToggle{126.2f, -129}; // room for either name at full size
constexpr float kToggleLabelGap = 10, kBoardMargin = 24;
constexpr float kButtonLeft = -162.25f, kShareTop = -258, kMoreTop = -368.4f;
constexpr float kShareCaptionY = -303, kMoreCaptionY = -413;
// The save-file row: two half-width buttons with a gap between them, their captions a little smaller.
constexpr float kSaveRowTop = kMoreTop - UISettings::kSaveRowHeight, kSaveButtonGap = 12, kSaveCaptionSize = 26,
                kSaveCaptionMargin = 10;

} // namespace

bool UISettings::init() {
    const bool saveFile = Bridge::offersSaveFile();
    if (!UIPanelBase::init(kWidth, kHeight + (saveFile ? kSaveRowHeight : 0), true)) return false;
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
    if (saveFile) addSaveFileRow();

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

void UISettings::addSaveFileRow() {
    const std::pair<const char*, void (UISettings::*)(pel::Node*)> row[] = {{"导出存档", &UISettings::onExportClick},
                                                                              {"导入存档", &UISettings::onImportClick}};
    for (int i = 0; i < 2; ++i) {
        pel::Ptr<pel::Button> button = addWideButton(kSaveRowTop, row[i].second);
        const float fullWidth = button->getContentSize().width; // the lower button's, above
        const float width = (fullWidth - kSaveButtonGap) / 2;
        button->setScaleX(width / fullWidth);
        const float left = kButtonLeft + i * (width + kSaveButtonGap);
        button->setPosition(left, kSaveRowTop);
        const float middleY = kSaveRowTop - button->getContentSize().height * button->getScaleY() / 2;
        pel::Ptr<pel::Label> caption = addCaption(row[i].first, {left + width / 2, middleY}, kSaveCaptionSize);
        caption->enableOutline(kBrown, 2);
        // A longer translation is drawn narrower to stay on its button.
        if (const float room = width - 2 * kSaveCaptionMargin; caption->getContentSize().width > room)
            caption->setScale(room / caption->getContentSize().width);
        (i == 0 ? export_ : import_) = button;
    }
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

void UISettings::onExportClick(pel::Node*) { Bridge::exportSave(); }

void UISettings::onImportClick(pel::Node*) { Bridge::importSave(); }

void UISettings::preCloseMe(bool) { notify::post(notify::N_UI_SETTINGS_CLOSED); }
