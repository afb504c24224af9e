/*
 * Runs the HUD: a top bar of figures, a bottom bar holding one menu at a time, and panels,
 * dialogues and alerts stacked over them. init builds the bars, shows the current figures and
 * subscribes to the game's events, whose handlers redraw the part concerned. Showing a panel dims
 * the scene and takes the bottom menu away; the panel's closing event brings a menu back through
 * backFromPanel. Menus are built on first use and kept in menus_, so raw pointers to their buttons
 * and bars stay good. Each day, startDayCelue offers the start button and dayStarted removes it.
 */
#include "ui/UIYingYe.h"

#include "app/Bridge.h"
#include "app/HXChatVO.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "progress/HXNewbeGuide.h"
#include "save/UTSaveGame.h"
#include "model/HXRestaurant.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"
#include "state/HXLedger.h"
#include "state/HXHistoryVO.h"
#include "ui/UIAlert.h"
#include "ui/UIAlertLabel.h"
#include "ui/UIBaoBiao.h"
#include "ui/UIChat.h"
#include "ui/UIDaoJuCangKu.h"
#include "ui/UIEmployeeMgmt.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UILiangCang.h"
#include "ui/UILiangHangConfirmBuy.h"
#include "ui/UISettings.h"
#include "ui/UITextSize.h"
#include "ui/UIStaticItemShop.h"
#include "ui/UIXiaoZhen.h"
#include "ui/UTRollLabel.h"

#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kFont = "font.ttf";
const pel::Color4B kOutline{92, 50, 24, 255};
const pel::Color4B kFieldText{92, 50, 24, 255};
constexpr float kMenuSlide = 100, kMenuSlideSeconds = 0.4f;
constexpr float kStartGroupY = 165; // the start button stands 20 px above the bottom bar
constexpr float kFieldWidth = 170, kFieldHeight = 40;
constexpr int kBlinkTag = 201;

pel::EventDispatcher& events() { return pel::Director::get().events(); }
pel::Size visibleSize() { return pel::Director::get().getVisibleSize(); }

pel::Ptr<pel::Label> outlinedLabel(const std::string& text, float size) {
    pel::Ptr<pel::Label> label = pel::Label::create(text, kFont, size);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline(kOutline, 2);
    return label;
}

// The bar picture `height` high, hanging down from its top centre (fitToScreen makes it as wide as
// the screen).
pel::Ptr<pel::Sprite> barBackground(float height) {
    pel::Ptr<pel::Sprite> bar = pel::Sprite::create("barBg");
    const pel::Size size = bar->getContentSize();
    // A picture 50 high asked to fill 100 is scaled by 2; one without a size keeps its scale,
    // which avoids a division by zero.
    if (size.width > 0 && size.height > 0) bar->setScaleY(height / size.height);
    bar->setAnchorPoint({0.5f, 1});
    bar->setModal(true); // a tap beside the buttons does nothing to the map under the bar
    return bar;
}

void spanScreen(pel::Sprite& bar) {
    const float width = bar.getContentSize().width;
    // The scale is set, not multiplied, so fitToScreen can call this again at each new screen
    // size.
    if (width > 0) bar.setScaleX(visibleSize().width / width);
}

// A full-screen colour with the HUD's own size, for the masks and the fade.
pel::Ptr<pel::ColorLayer> screenLayer(pel::Color4B colour) { return pel::ColorLayer::create(colour, visibleSize()); }

} // namespace

bool UIYingYe::init() {
    if (!HXSceneHud::init()) return false;
    // Loaded first, as the bars and buttons below ask for their pictures by name.
    pel::SpriteFrameCache::get().addSpriteFramesWithFile("UI.plist");
    setContentSize(visibleSize());

    buildTopBar();
    // The bar has to exist before switchBottomMenu hangs a menu in it, and both bars before
    // fitToScreen places them.
    bottomBar_ = pel::Node::create();
    bottomBar_->setAnchorPoint({0.5f, 1});
    addChild(bottomBar_);
    buildTurboGroup();
    switchBottomMenu(BottomMenuMain);
    fitToScreen();

    backKey_ = pel::Subscription(events(), events().addBackKeyListener([this] { onKeyReleased(kBackKeyCode); }));
    showAllFromGameData();

    // The masks are made once and stay off the tree until something needs dimming. fitToScreen has
    // already run above without them, which is why it tests each layer.
    panelLayer_ = screenLayer({0, 0, 0, 128});
    alertLayer_ = screenLayer({0, 0, 0, 192});
    chatMask_ = screenLayer({0, 0, 0, 128});
    alertLayer_->setModal(true); // nothing under an alert box can be pressed

    using Handler = void (UIYingYe::*)(const pel::EventData&);
    // Closing events that lead back to the main menu share onGeneralPanelClosed; the furniture
    // shop has its own handler because it returns to the workshop menu. A level change is handled
    // as a popularity change, since it moves the popularity needed next.
    const std::pair<const char*, Handler> handlers[] = {
        {notify::N_GAMEDATA_CASH_CHANGED, &UIYingYe::onCashChanged},
        {notify::N_GAMEDATA_RENQI_CHANGED, &UIYingYe::onRenqiChanged},
        {notify::N_GAMEDATA_LEVEL_CHANGED, &UIYingYe::onRenqiChanged},
        {notify::N_GAMEDATA_CLOCK_CHANGED, &UIYingYe::onClockChanged},
        {notify::N_GAMEDATA_TODAY_CHANGED, &UIYingYe::onTodayChanged},
        {notify::N_BAIXING_ENTER, &UIYingYe::onClientCountChanged},
        {notify::N_XIAOER_DELIVERED, &UIYingYe::onClientCountChanged},
        {notify::N_DESC_OUT, &UIYingYe::onDescOut},
        {notify::N_ALERT_LABEL, &UIYingYe::onAlertLabel},
        {notify::N_ALERT_BOX, &UIYingYe::onAlertBox},
        {notify::N_UI_JUQING_CHAT, &UIYingYe::onJuqingChat},
        {notify::N_EMPLOYEE_CHAT, &UIYingYe::onEmployeeChat},
        {notify::N_UI_RENQI_FLY, &UIYingYe::onFlyStar},
        {notify::N_GAME_OVER, &UIYingYe::onGameOver},
        {notify::N_UI_STATICITEMSHOP_CLOSED, &UIYingYe::onShopClosed},
        {notify::N_UI_BUY_SHICAI, &UIYingYe::onBuyShiCai},
        {notify::N_UI_LIANGCANG_CLOSED, &UIYingYe::onGeneralPanelClosed},
        {notify::N_UI_LIANGHANG_CLOSED, &UIYingYe::onGeneralPanelClosed},
        {notify::N_UI_DAOJU_CLOSED, &UIYingYe::onGeneralPanelClosed},
        {notify::N_UI_DAOJUCANGKU_CLOSED, &UIYingYe::onGeneralPanelClosed},
        {notify::N_UI_EMPLOYEE_CLOSED, &UIYingYe::onGeneralPanelClosed},
        {notify::N_UI_BAOBIAO_CLOSED, &UIYingYe::onGeneralPanelClosed},
        {notify::N_UI_RECRUIT_CLOSED, &UIYingYe::onGeneralPanelClosed},
        {notify::N_UI_YANFA_CLOSED, &UIYingYe::onGeneralPanelClosed},
        {notify::N_UI_SETTINGS_CLOSED, &UIYingYe::onGeneralPanelClosed},
        {notify::N_GAMEDATA_EMPLOYEE_MODIFIED, &UIYingYe::onBubbleCheck},
        {notify::N_GAMEDATA_SHICAI_CHANGED, &UIYingYe::onBubbleCheck},
        {notify::N_GUIDE_UNLOCKED, &UIYingYe::onUnlocked},
        {notify::N_GUIDE_UNLOCKEDLIST, &UIYingYe::onUnlockedList},
    };
    for (const auto& [name, handler] : handlers) subscriptions_.push_back(events().listen(name, this, handler));
    scheduleUpdate();
    return true;
}

// ---------------------------------------------------------------- the top bar

void UIYingYe::buildTopBar() {
    // Positions in the bar are measured from its top centre, so the rows lie at negative heights,
    // -30 and -74, wherever fitToScreen puts the bar.
    topBar_ = pel::Node::create();
    topBar_->setAnchorPoint({0.5f, 1});
    addChild(topBar_);
    pel::Ptr<pel::Sprite> bar = barBackground(kTopBarHeight);
    topBar_->addChild(bar);
    // Plain pointers for fitToScreen to stretch; topBar_ and the kept menus own the pictures.
    bars_.push_back(bar.get());

    // Upper row: the clock, the cash, the popularity; lower row: the weekday and the status line.
    clockLabel_ = addField(topBar_.get(), "clockIcon", {-210, -30}, kFieldWidth, nullptr);
    cashLabel_ = addField(topBar_.get(), "coinIcon", {0, -30}, kFieldWidth, &coinIcon_);
    renqiLabel_ = addField(topBar_.get(), "starIcon", {210, -30}, kFieldWidth, &starIcon_);
    weekdayLabel_ = addField(topBar_.get(), "calIcon", {-210, -74}, kFieldWidth, nullptr);
    descLabel_ = pel::Label::create("", kFont, UTLanguage::isZH() ? 25.0f : 22.0f, 313);
    descLabel_->setTextColor({255, 255, 255, 255});
    descLabel_->enableOutline(kOutline, 2);
    descLabel_->setPosition(105, -74);
    topBar_->addChild(descLabel_);
    cashRoll_ = UTRollLabel::create(cashLabel_, "%d");
    renqiRoll_ = UTRollLabel::create(renqiLabel_, "%d");
    // Beside the popularity, what the next expansion needs: "12/30".
    renqiLabel_->setAnchorPoint({1, 0.5f});
    // The number ends and the note begins at nearly the same x, 2 units apart, so a longer number
    // grows to the left and leaves the note alone.
    renqiLabel_->setPosition(kRenqiNeedX, renqiLabel_->getPositionY());
    renqiNeedLabel_ = pel::Label::create("", kFont, uitext::kMinSize);
    renqiNeedLabel_->setTextColor(kFieldText);
    renqiNeedLabel_->setAnchorPoint({0, 0.5f});
    renqiNeedLabel_->setPosition(kRenqiNeedX + 2, -30);
    topBar_->addChild(renqiNeedLabel_, 1);
}

void UIYingYe::showRenqiNeed() {
    HXGameData* gd = &refs_.data;
    const int next = gd->getLevel() + 1;
    // At the top level there is no next one to look up: need is 0 and the label stays empty.
    const int need = next <= HXGameData::kMaxLevel ? gd->resturantExpandRenqi(next) : 0;
    renqiNeedLabel_->setString(need > 0 ? UTLanguage::getLocalizedFormat("下一级人气%d", {need}) : "");
}

pel::Ptr<pel::Label> UIYingYe::addField(pel::Node* bar, const char* icon, pel::Vec2 at, float width,
                                        pel::Ptr<pel::Sprite>* iconOut) {
    pel::Ptr<pel::Scale9Sprite> field = pel::Scale9Sprite::create("tfBg", {34, 9, 67, 17}, {width, kFieldHeight});
    field->setAnchorPoint({0.5f, 0.5f});
    field->setPosition(at);
    bar->addChild(field);
    pel::Ptr<pel::Sprite> picture = pel::Sprite::create(icon);
    // For the cash field, at x 0 and 170 wide, the icon stands at 0 - 85 + 6 = -79, over the
    // field's left end, and the text at 14, shifted right to make up for it.
    picture->setPosition(at.x - width / 2 + 6, at.y);
    bar->addChild(picture, 1);
    // The cash and popularity icons are kept: flyToIcon aims coins and stars at them.
    if (iconOut) *iconOut = picture;
    pel::Ptr<pel::Label> label = pel::Label::create("", kFont, 25);
    label->setTextColor(kFieldText);
    label->setPosition(at.x + 14, at.y);
    bar->addChild(label, 1);
    return label;
}

void UIYingYe::showAllFromGameData() {
    HXGameData* gd = &refs_.data;
    cashRoll_->set(gd->getCash());
    renqiRoll_->set(gd->getRenQi());
    showRenqiNeed();
    clockLabel_->setString(gd->getClockTime());
    weekdayLabel_->setString(gd->getWeekday());
}

void UIYingYe::showStatsLine() {
    const HXHistoryVO* today = refs_.data.getStatsToday();
    if (!today) return;
    descLabel_->setString(
        UTLanguage::getLocalizedFormat("今日顾客%d 有效顾客%d", {today->clientCount, today->deliveredClientCount}));
}

void UIYingYe::fitToScreen() {
    const pel::Size visible = visibleSize();
    fittedTo_ = visible;
    setContentSize(visible);
    topBar_->setPosition(visible.width / 2, visible.height);
    // The menus hang down from their top, so the bar's origin is its upper edge, kBottomBarHeight
    // above the bottom of the screen.
    bottomBar_->setPosition(visible.width / 2, kBottomBarHeight);
    for (pel::Sprite* bar : bars_) spanScreen(*bar);
    if (startDayGroup_) startDayGroup_->setPosition(visible.width / 2, kStartGroupY);
    for (pel::ColorLayer* layer : {panelLayer_.get(), alertLayer_.get(), chatMask_.get()})
        if (layer) layer->setContentSize(visible);
}

void UIYingYe::update(float) {
    // Polled each frame, as are the other two: no event handled here tells of a new screen size or
    // of a dialogue that has gone.
    if (visibleSize() != fittedTo_) fitToScreen();
    dimPanelUnderChat();
    showSaveNotice();
}

// ---------------------------------------------------------------- bottom menus

pel::Ptr<pel::Node> UIYingYe::buildMenu(BottomMenuType type) {
    // Each row gives the normal, pressed and disabled frames, the caption's language key and the
    // action; the normal frame also serves as the button's name for getMenuButton.
    static const std::vector<MenuButton> kMain = {
        {"mapBtn", "", "mapBtnDisable", "", &UIYingYe::onMapBtnClick},
        {"settingBtn", "", "", "", &UIYingYe::onSettingBtnClick},
        {"ygBtn", "ygBtnDown", "", "员工按钮", &UIYingYe::onYuanGongBtnClick},
        {"ckBtn", "ckBtnDown", "", "粮仓按钮", &UIYingYe::onCangKuBtnClick},
        {"bbBtn", "bbBtnDown", "", "报表按钮", &UIYingYe::onBaoBiaoBtnClick},
        {"djckBtn", "djckBtnDown", "", "道具仓库按钮", &UIYingYe::onDjckBtnClick},
    };
    static const std::vector<MenuButton> kWorkshop = {
        {"zxKuoJianBtn", "", "", "扩建按钮", &UIYingYe::onZxKuoJianBtnClick},
        {"zxShopBtn", "", "", "购买家具按钮", &UIYingYe::onZxShopBtnClick},
        {"zxRightBtn", "", "", "完成按钮", &UIYingYe::onLeaveGongJiangPuBtnClick},
    };
    static const std::vector<MenuButton> kSelection = {
        {"zxSellBtn", "", "", "出售按钮", &UIYingYe::onZxSellBtnClick},
        {"zxXzBtn", "", "", "旋转按钮", &UIYingYe::onZxXuanZhuanBtnClick},
        {"zxRightBtn", "", "", "保存按钮", &UIYingYe::onZxDeselectBtnClick},
    };
    static const std::vector<MenuButton> kBuyNew = {
        {"noBtn", "", "", "取消按钮", &UIYingYe::onZxCancelBuyBtnClick},
        {"zxXzBtn", "", "", "旋转按钮", &UIYingYe::onZxXuanZhuanBtnClick},
        {"zxRightBtn", "", "", "保存按钮", &UIYingYe::onZxDeselectBtnClick},
    };
    const std::vector<MenuButton>& buttons = type == BottomMenuGongJiangPu            ? kWorkshop
                                             : type == BottomMenuGongJiangPuSelection ? kSelection
                                             : type == BottomMenuGongJiangPuSelectionBuyNew ? kBuyNew
                                                                                            : kMain;
    pel::Ptr<pel::Node> menu = pel::Node::create();
    pel::Ptr<pel::Sprite> bar = barBackground(kBottomBarHeight);
    menu->addChild(bar, -1);
    spanScreen(*bar);
    bars_.push_back(bar.get());

    // The buttons share the bar's width evenly; a caption sits on the lower edge of its button.
    const float slot = pel::Director::kDesignSize.width / static_cast<float>(buttons.size() > 3 ? buttons.size() : 4);
    const float first = -slot * static_cast<float>(buttons.size() - 1) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const MenuButton& entry = buttons[i];
        auto action = entry.action;
        pel::Ptr<pel::Button> button = pel::Button::create(entry.frame, entry.pressedFrame, entry.disabledFrame,
                                                           [this, action](pel::Node* sender) { (this->*action)(sender); });
        const float x = first + slot * static_cast<float>(i);
        button->setScale(0.9f);
        button->setPosition(x, -44);
        menu->addChild(button);
        // Kept by menu first, since frames such as zxRightBtn occur in several menus.
        menuButtons_[type][entry.frame] = button.get();
        if (*entry.caption) {
            pel::Ptr<pel::Label> caption = outlinedLabel(UTLanguage::getLocalizedString(entry.caption), 22);
            caption->setPosition(x, -82);
            menu->addChild(caption, 1);
        }
    }
    return menu;
}

pel::Node* UIYingYe::menuFor(BottomMenuType type) {
    pel::Ptr<pel::Node>& menu = menus_[type];
    // Built on first use and then reused, so whatever is hung in a menu, such as the town map, is
    // still there when it returns.
    if (!menu) menu = buildMenu(type);
    return menu.get();
}

pel::Button* UIYingYe::getMenuButton(BottomMenuType type, const std::string& frame) const {
    auto menu = menuButtons_.find(type);
    // Null too for a menu not built yet, so callers test the result rather than force a build.
    if (menu == menuButtons_.end()) return nullptr;
    auto button = menu->second.find(frame);
    return button == menu->second.end() ? nullptr : button->second;
}

void UIYingYe::switchBottomMenu(BottomMenuType type) {
    if (type < BottomMenuNone || type > BottomMenuGongJiangPuSelectionBuyNew) type = BottomMenuMain;
    // The menu is built before the refreshes below, which look its buttons up and do nothing if
    // there are none.
    pel::Node* menu = type == BottomMenuNone ? nullptr : menuFor(type);
    if (type == BottomMenuMain) {
        refreshMapButton();
        refreshBubbles();
    }
    if (pel::Node* shown = bottomBar_->getChildByTag(kMenuTag)) bottomBar_->removeChild(shown); // kept in menus_
    // Set before refreshStartDayGroup, which reads it to decide whether the start button shows.
    menuType_ = type;
    refreshStartDayGroup();
    if (!menu) {
        // The banner ad goes with an empty bottom bar; each menu that comes in hides it.
        Bridge::showBannerAd();
        return;
    }
    Bridge::hideBannerAd();
    bottomBar_->addChild(menu->shared_from_this(), 0, kMenuTag);
    // A quick change back can find the menu still sliding; the old slide must end before a new one
    // starts from 100 below.
    menu->stopAllActions();
    menu->setPosition(0, -kMenuSlide);
    menu->runAction(pel::EaseBackOut::create(pel::MoveTo::create(kMenuSlideSeconds, {0, 0})));
}

void UIYingYe::refreshMapButton() {
    if (pel::Button* map = getMenuButton(BottomMenuMain, "mapBtn"))
        map->setEnabled(refs_.data.isUnlocked("xiaozhen"));
}

void UIYingYe::checkBubblesForYg() {
    // In guide acts 1 and 2 the staff button is marked even without a warning, but "yggl" must be
    // unlocked in any case.
    const int act = HXNewbeGuide::getGuideAct();
    if (pel::Button* staff = getMenuButton(BottomMenuMain, "ygBtn"))
        UIIconBubbleHelper::castOrRemove(staff, refs_.data.isUnlocked("yggl") &&
                                                    (refs_.data.isEmployeeWarning() || act == 1 || act == 2));
}

void UIYingYe::refreshBubbles() {
    checkBubblesForYg();
    HXGameData* guide = &refs_.data; // the unlock record
    HXGameData* gd = &refs_.data;
    // The same test as the grain shop's on the town board, so a low stock marks both buttons.
    if (pel::Button* granary = getMenuButton(BottomMenuMain, "ckBtn"))
        UIIconBubbleHelper::castOrRemove(granary, guide->isUnlocked("lh") && gd->isShiCaiWarning());
}

void UIYingYe::onBubbleCheck(const pel::EventData&) { refreshBubbles(); }

// ---------------------------------------------------------------- panels

void UIYingYe::showPanelOnLayer(pel::Ptr<pel::Node> panel) {
    if (!panel) return;
    // One mask serves panel after panel, so it is added only when absent. Z order and tag share
    // one number here, which is how kPanelZ finds the open panel.
    if (panelLayer_->getParent() != this) addChild(panelLayer_, kPanelMaskZ, kPanelMaskZ);
    if (pel::Node* open = getChildByTag(kPanelZ)) removeChild(open);
    // What lay over the old panel goes with it, or it would cover the new one.
    removeChildByTag(kOverPanelTag);
    addChild(std::move(panel), kPanelZ, kPanelZ);
}

void UIYingYe::showOverPanel(pel::Ptr<pel::Node> panel) {
    if (!panel) return;
    // With no panel to lie over, this becomes the open panel itself, mask and menu change
    // included.
    if (!getChildByTag(kPanelZ)) {
        showPanel(std::move(panel));
        return;
    }
    removeChildByTag(kOverPanelTag);
    // Its own tag keeps getChildByTag(kPanelZ) pointing at the panel beneath.
    addChild(std::move(panel), kPanelZ, kOverPanelTag); // same layer, drawn after the open panel
}

void UIYingYe::onBuyShiCai(const pel::EventData& event) {
    if (auto* shiCai = event.as<ShiCaiVO>()) showOverPanel(UILiangHangConfirmBuy::create(refs_, shiCai));
}

void UIYingYe::showPanel(pel::Ptr<pel::Node> panel) {
    if (!panel) return; // a panel that could not be built is not shown
    showPanelOnLayer(std::move(panel));
    switchBottomMenu(BottomMenuNone);
}

bool UIYingYe::isPopUpPanelShowing() const { return getChildByTag(kPanelZ) != nullptr; }

pel::Rect UIYingYe::clearArea() const {
    const pel::Size visible = visibleSize();
    // On a screen lower than both bars together the height is 0, not negative.
    return {0, kBottomBarHeight, visible.width, std::max(0.0f, visible.height - kTopBarHeight - kBottomBarHeight)};
}

void UIYingYe::backFromPanel(BottomMenuType menu) {
    if (panelLayer_->getParent() == this) removeChild(panelLayer_.get());
    // A purchase being placed keeps its own menu.
    if (refs_.scene.hasSelectedItem()) return;
    switchBottomMenu(menu);
}

void UIYingYe::onGeneralPanelClosed(const pel::EventData&) { backFromPanel(BottomMenuMain); }
void UIYingYe::onShopClosed(const pel::EventData&) { backFromPanel(BottomMenuGongJiangPu); }


// ---------------------------------------------------------------- the town map

UIXiaoZhen* UIYingYe::getTownMap() const {
    // Looks without building: no main menu yet means no board. A board sliding away counts as
    // closed, so the map button can open a new one at once.
    auto menu = menus_.find(BottomMenuMain);
    if (menu == menus_.end() || !menu->second) return nullptr;
    auto* map = dynamic_cast<UIXiaoZhen*>(menu->second->getChildByTag(kTownMapTag));
    return map && !map->isClosing() ? map : nullptr;
}

void UIYingYe::openTownMap() {
    // Does nothing if a board is open or the town is locked, so callers need no test of their own.
    if (getTownMap() || !refs_.data.isUnlocked("xiaozhen")) return;
    pel::Node* main = menuFor(BottomMenuMain);
    // One that is still sliding away makes room for the new one.
    if (pel::Node* leaving = main->getChildByTag(kTownMapTag)) main->removeChild(leaving);
    if (pel::Ptr<UIXiaoZhen> map = UIXiaoZhen::create(panelRefs())) main->addChild(map, 1, kTownMapTag);
}

void UIYingYe::closeTownMap(bool animated) {
    if (UIXiaoZhen* map = getTownMap()) map->closeMe(animated);
}

void UIYingYe::onMapBtnClick(pel::Node*) {
    if (getTownMap()) closeTownMap(true);
    else openTownMap();
}

void UIYingYe::onSettingBtnClick(pel::Node*) { showPanel(UISettings::create()); }
void UIYingYe::onYuanGongBtnClick(pel::Node*) { UIEmployeeMgmt::open(panelRefs()); }
void UIYingYe::onCangKuBtnClick(pel::Node*) {
    UILiangCang::open(panelRefs());
    notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedString("粮仓功能说明"));
}
void UIYingYe::onBaoBiaoBtnClick(pel::Node*) { UIBaoBiao::open(panelRefs()); }
void UIYingYe::onDjckBtnClick(pel::Node*) {
    UIDaoJuCangKu::open(panelRefs());
    notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedString("道具功能说明"));
}
void UIYingYe::onZxShopBtnClick(pel::Node*) { showPanel(UIStaticItemShop::create(panelRefs())); }

void UIYingYe::onZxSellBtnClick(pel::Node*) {
    refs_.scene.sellSelectedItem();
    switchBottomMenu(BottomMenuGongJiangPu);
}

void UIYingYe::onZxXuanZhuanBtnClick(pel::Node*) {
    refs_.scene.rotateSelectedItem();
}

void UIYingYe::onZxDeselectBtnClick(pel::Node*) {
    // Ends a selection with true, where onZxCancelBuyBtnClick passes false; both change the menu
    // before the scene lets go of the item.
    switchBottomMenu(BottomMenuGongJiangPu);
    refs_.scene.deselectStaticItems(true);
}

void UIYingYe::onZxCancelBuyBtnClick(pel::Node*) {
    switchBottomMenu(BottomMenuGongJiangPu);
    refs_.scene.deselectStaticItems(false);
}

// The cast holds only while both enums number these menus alike; a value out of range would show
// the main menu.
void UIYingYe::showFurnishingMenu(FurnishingMenu menu) { switchBottomMenu(static_cast<BottomMenuType>(menu)); }

void UIYingYe::onZxKuoJianBtnClick(pel::Node*) {
    HXGameData* gd = &refs_.data;
    const int level = gd->getLevel();
    // Tested first, so neither price nor popularity is looked up for a level past kMaxLevel.
    if (level >= HXGameData::kMaxLevel) {
        notify::post(notify::N_ALERT_BOX, UTLanguage::getLocalizedString("已经顶级了"));
        return;
    }
    const int next = level + 1;
    showConfirm(UTLanguage::getLocalizedFormat("当真要扩建到%d级么，花费%d，人气%d",
                                               {next, gd->resturantExpandPrice(next), gd->resturantExpandRenqi(next)}),
                [gd](bool yes) {
                    if (yes) gd->kuoJian();
                });
}

void UIYingYe::onLeaveGongJiangPuBtnClick(pel::Node*) {
    notify::post(notify::N_LEAVE_GONGJIANGPU);
    switchBottomMenu(BottomMenuMain);
}

// ---------------------------------------------------------------- the day

void UIYingYe::buildStartDayGroup() {
    startDayGroup_ = pel::Node::create();
    startDayGroup_->setPosition(visibleSize().width / 2, kStartGroupY);
    pel::Ptr<pel::Button> start = pel::Button::create("yellowBtn", "yellowBtnDown", "",
                                                      [this](pel::Node* sender) { onStartDayBtnClick(sender); });
    startDayGroup_->addChild(start);
    pel::Ptr<pel::Label> caption = outlinedLabel(UTLanguage::getLocalizedString("开始营业按钮"), 28);
    startDayGroup_->addChild(caption, 1);
}

// Offers the start of a day. The group is built once and added again each time, because dayStarted
// takes it off the screen. In the workshop it waits hidden until a menu switch runs
// refreshStartDayGroup.
void UIYingYe::startDayCelue() {
    if (!startDayGroup_) buildStartDayGroup();
    if (startDayGroup_->getParent() != this) addChild(startDayGroup_);
    if (refs_.scene.isGongJiangPu()) {
        startDayGroup_->setVisible(false); // the main menu brings it back
    } else {
        refreshStartDayGroup();
        // The board stands over the street and the door: it opens by itself only to show a place the
        // guide has just opened; else the map button, which the player sees, opens it.
        if (HXNewbeGuide::hasXiaoZhenUnlocked()) openTownMap();
    }
    refreshBubbles();
    takeTurboOff();
}

void UIYingYe::refreshStartDayGroup() {
    if (!startDayGroup_) return;
    // Two conditions: the main menu is the one shown, and the scene does not hide the restaurant.
    // premisesChanged and each menu switch test them again.
    const bool premises = !refs_.scene.isResturantHidden();
    startDayGroup_->setVisible(menuType_ == BottomMenuMain && premises);
}

void UIYingYe::premisesChanged() { refreshStartDayGroup(); }

void UIYingYe::onStartDayBtnClick(pel::Node*) {
    closeTownMap(true);
    refs_.restaurant.startDay(); // which calls dayStarted
}

void UIYingYe::dayStarted() {
    // Only off the tree: startDayGroup_ keeps it for the next morning.
    if (startDayGroup_) startDayGroup_->removeFromParent();
    refreshBubbles();
    // Adds no charge, just brings back the button if earlier ones are left.
    showBottom2(0);
}

void UIYingYe::buildTurboGroup() {
    turboGroup_ = pel::Node::create();
    // The group hangs in the main menu, whose origin lies kBottomBarHeight up the screen;
    // subtracting that puts the button at the height of the start button, 165, which dayStarted
    // has removed by then.
    turboGroup_->setPosition(0, kStartGroupY - kBottomBarHeight);
    turboBtn_ = pel::Button::create("yellowBtn", "yellowBtnDown", "yellowBtnDisable",
                                    [this](pel::Node* sender) { onTurboBtnClick(sender); });
    turboGroup_->addChild(turboBtn_);
    pel::Ptr<pel::Sprite> icon = pel::Sprite::create("turboIcon");
    icon->setPosition(-128, 0);
    turboGroup_->addChild(icon, 1);
    turboLabel_ = outlinedLabel("", 38);
    turboLabel_->setPosition(20, 0);
    turboGroup_->addChild(turboLabel_, 1);
    turboBtn_->setEnabled(false);
}

void UIYingYe::showBottom2(int charges) {
    // A call with 0 only redraws. With 3 charges kept, showBottom2(0) leaves the count at 3 and
    // showBottom2(1) makes it 4; with none kept, 0 shows nothing.
    if (charges == 0 && turboCharges_ <= 0) return;
    // Charges that come while turbo is on, or before it is unlocked, are not counted.
    if (!refs_.data.isUnlocked("guaji") || refs_.data.isTurbo()) return;
    pel::Node* main = menuFor(BottomMenuMain);
    if (turboGroup_->getParent() != main) {
        turboGroup_->removeFromParent();
        main->addChild(turboGroup_, 2);
    }
    turboCharges_ += charges;
    if (turboCharges_ >= kTurboFull) {
        turboBtn_->setEnabled(true);
        turboLabel_->setString(UTLanguage::getLocalizedString("超速模式"));
    } else {
        turboBtn_->setEnabled(false);
        turboLabel_->setString(UTLanguage::getLocalizedFormat("超速模式(%d/%d)", {turboCharges_, kTurboFull}));
    }
}

void UIYingYe::takeTurboOff() {
    // turboCharges_ is left alone, so charges carry over to the next day; a press of the button is
    // what spends them.
    turboGroup_->removeFromParent();
    turboBtn_->setEnabled(false);
}

void UIYingYe::onTurboBtnClick(pel::Node*) {
    turboCharges_ = 0;
    takeTurboOff();
    refs_.restaurant.setTurboMode(true);
}

void UIYingYe::hideBottom2() { takeTurboOff(); }

// Resets the HUD to the current game data. Stacked dialogues share one tag, so they are removed in
// a loop until none is found; their mask has another tag and goes at the next update.
void UIYingYe::restart() {
    while (getChildByTag(kChatZ)) removeChildByTag(kChatZ);
    switchBottomMenu(BottomMenuMain);
    showAllFromGameData();
    refreshBubbles();
    takeTurboOff();
}

void UIYingYe::onCashChanged(const pel::EventData& event) {
    // A booking of the ledger carries the cash it left, and a sale the place its coin flies from.
    const HXLedgerEntry* entry = event.as<HXLedgerEntry>();
    if (!entry) return;
    // The entry's own balance is shown, so each booking rolls to the amount it left.
    cashRoll_->to(entry->cash);
    if (entry->kind == HXLedgerEntry::kSale) flyToIcon(entry->from, true);
}
void UIYingYe::onRenqiChanged(const pel::EventData&) {
    renqiRoll_->to(refs_.data.getRenQi());
    showRenqiNeed();
}
void UIYingYe::onClockChanged(const pel::EventData&) { clockLabel_->setString(refs_.data.getClockTime()); }

void UIYingYe::onTodayChanged(const pel::EventData&) {
    weekdayLabel_->setString(refs_.data.getWeekday());
    descLabel_->setString("");
}

// Rewrites the whole status line, including any text onDescOut put there.
void UIYingYe::onClientCountChanged(const pel::EventData&) { showStatsLine(); }
void UIYingYe::onDescOut(const pel::EventData& event) { descLabel_->setString(event.asText()); }

// ---------------------------------------------------------------- alerts, notices, dialogue

void UIYingYe::addAlert(pel::Ptr<UIAlert> alert) {
    if (!alert) return;
    // The alert calls back when it closes; held weakly, a HUD already gone is not touched.
    pel::Weak<pel::Node> weak = weak_from_this();
    alert->setOnClosing([weak] {
        if (auto self = weak.lock()) static_cast<UIYingYe*>(self.get())->removeOneAlert();
    });
    if (alertLayer_->getParent() != this) addChild(alertLayer_, kAlertMaskZ, kAlertMaskZ);
    addChild(std::move(alert), kAlertZ, kAlertZ);
    // All alerts share one mask. With two open, the first to close takes the count from 2 to 1 and
    // the mask stays; the second takes it to 0 and removes it.
    ++alertCount_;
}

void UIYingYe::onAlertBox(const pel::EventData& event) {
    pel::Ptr<UIAlert> alert = UIAlert::create();
    if (!alert) return;
    alert->showAlert(event.asText());
    addAlert(alert);
}

void UIYingYe::showConfirm(const std::string& text, std::function<void(bool)> callback) {
    pel::Ptr<UIAlert> alert = UIAlert::create();
    if (!alert) return;
    alert->showConfirm(text, std::move(callback));
    addAlert(alert);
}

void UIYingYe::removeOneAlert() {
    // onGameOver sets the count to 0 by hand; an alert that reports its closing after that would
    // otherwise take it below zero, and the mask would no longer match the alerts shown.
    if (alertCount_ <= 0) return;
    if (--alertCount_ == 0 && alertLayer_->getParent() == this) removeChild(alertLayer_.get());
}

void UIYingYe::onAlertLabel(const pel::EventData& event) {
    pel::Ptr<UIAlertLabel> notice = UIAlertLabel::create();
    if (!notice) return;
    notice->showAlert(event.asText());
    addChild(notice, kNoticeZ, kNoticeZ);
}

void UIYingYe::showSaveNotice() {
    const std::string notice = refs_.data.save().takeStartupNotice();
    if (!notice.empty()) notify::post(notify::N_ALERT_BOX, UTLanguage::getLocalizedString(notice));
}

void UIYingYe::onJuqingChat(const pel::EventData& event) { showChat(event, &UIChat::showJuqingSay); }
void UIYingYe::onEmployeeChat(const pel::EventData& event) { showChat(event, &UIChat::showEmployeeSay); }

void UIYingYe::showChat(const pel::EventData& event, void (UIChat::*say)(const HXChatVO&)) {
    // One path for both kinds of dialogue; `say` is the one step that differs. An event without a
    // line shows nothing.
    const HXChatVO* line = event.as<HXChatVO>();
    if (!line) return;
    pel::Ptr<UIChat> chat = UIChat::create(&refs_.restaurant);
    if (!chat) return;
    (chat.get()->*say)(*line);
    // Lines said together stack, the newest on top: each is answered in turn, none is lost.
    addChild(chat, kChatZ, kChatZ);
    // Done here as well as in update, so the panel is dimmed as soon as the dialogue appears.
    dimPanelUnderChat();
}

void UIYingYe::dimPanelUnderChat() {
    bool chatShown = false;
    for (const auto& child : getChildren()) chatShown = chatShown || dynamic_cast<UIChat*>(child.get()) != nullptr;
    // Needed only when a dialogue stands over a panel; either one alone takes the mask off.
    const bool wanted = chatShown && getChildByTag(kPanelZ) != nullptr;
    if (!wanted) {
        if (chatMask_->getParent() == this) removeChild(chatMask_.get());
        return;
    }
    if (chatMask_->getParent() == this) return;
    // Added last, the mask would cover the dialogues that share its z order; hence the reordering
    // below.
    addChild(chatMask_, kChatZ, kChatMaskTag);
    // The dialogues move after the mask, keeping their order.
    std::vector<pel::Node*> chats;
    // Collected first, since changing a z order may rearrange the very list being walked.
    for (const auto& child : getChildren())
        if (dynamic_cast<UIChat*>(child.get())) chats.push_back(child.get());
    for (pel::Node* chat : chats) chat->setLocalZOrder(kChatZ);
}

// Clears alerts and panels with their masks directly, so the alert count is set by hand instead of
// through removeOneAlert. Dialogues stay.
void UIYingYe::onGameOver(const pel::EventData&) {
    while (pel::Node* alert = getChildByTag(kAlertZ)) removeChild(alert);
    if (alertLayer_->getParent() == this) removeChild(alertLayer_.get());
    alertCount_ = 0;
    removeChildByTag(kOverPanelTag);
    removeChildByTag(kPanelZ);
    if (panelLayer_->getParent() == this) removeChild(panelLayer_.get());
    switchBottomMenu(BottomMenuNone);
    // Bankrupt, the day cannot be opened: the only way on is the rewind offer.
    if (startDayGroup_) startDayGroup_->removeFromParent();
    takeTurboOff();
}

UIPanelBase* UIYingYe::getTopmostPanel() const {
    // Relies on the children being in drawing order: walking backwards meets the front one first.
    // Hidden and closing panels are passed over.
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* panel = dynamic_cast<UIPanelBase*>(it->get()); panel && panel->isVisible() && !panel->isClosing()) return panel;
    return nullptr;
}

void UIYingYe::onKeyReleased(int keyCode) {
    if (keyCode != kBackKeyCode) return;
    // What is open closes first, the topmost first; a line that waits for its answer stays, and the
    // question is asked over it.
    UIPanelBase* top = getTopmostPanel();
    // The front panel gets the key even while the exit question is up; the flag stops a second
    // question.
    if ((top && top->onBackKey()) || exitConfirmShowing_) return;
    exitConfirmShowing_ = true;
    // The flag's address names this hold, so the release below has to pass the same one. After a
    // yes the time stays held, as the game is leaving.
    refs_.restaurant.holdTime(&exitConfirmShowing_);
    showConfirm(UTLanguage::getLocalizedString("当真要退出游戏?"), [this](bool yes) {
        exitConfirmShowing_ = false;
        if (yes) refs_.scene.exitGame();
        else refs_.restaurant.releaseTime(&exitConfirmShowing_);
    });
}

// ---------------------------------------------------------------- coins and stars

void UIYingYe::onFlyStar(const pel::EventData& event) { flyToIcon(event.asPoint(), false); }

void UIYingYe::flyToIcon(pel::Vec2 from, bool coin) {
    pel::Sprite* icon = coin ? coinIcon_.get() : starIcon_.get();
    pel::Ptr<pel::Sprite> flyer = pel::Sprite::create(coin ? "coinIcon" : "starIcon");
    // `from` is in world coordinates, and so is the icon's centre once converted; both are brought
    // into the HUD's space, where the flyer moves.
    const pel::Vec2 p = convertToNodeSpace(from);
    const pel::Size iconSize = icon->getContentSize();
    const pel::Vec2 t = convertToNodeSpace(icon->convertToWorldSpace({iconSize.width / 2, iconSize.height / 2}));
    pel::Random& random = pel::Random::shared();
    const float r1 = static_cast<float>(random.uniformInt(50, 100)), r2 = static_cast<float>(random.uniformInt(50, 100));
    // The path first swings towards the far side of the icon, then comes in from below. From (100,
    // 200) to (300, 900) with r1 = 60 and r2 = 80 the control points are (500, 260) and (300,
    // 820); a star's second point also strays up to 100 sideways.
    const pel::Vec2 c1{2 * t.x - p.x, p.y + r1};
    const pel::Vec2 c2{coin ? t.x : t.x + static_cast<float>(random.uniformInt(-100, 100)), t.y - r2};
    flyer->setPosition(p);
    flyer->setScale(1.5f);
    addChild(flyer, kFlyZ);
    pel::Sprite* self = flyer.get();
    auto remove = pel::CallFunc::create([self] { self->removeFromParent(); });
    auto growBack = pel::EaseBackOut::create(pel::ScaleTo::create(0.2f, 1));
    // In turbo the flyer starts small and skips the shrinking: 0.7 + 0.2 = 0.9 seconds, against
    // 0.3 + 0.5 + 0.2 = 1.0 for a coin otherwise.
    if (refs_.data.isTurbo()) {
        flyer->setScale(0.8f);
        auto fly = pel::EaseOut::create(pel::BezierTo::create(0.7f, c1, c2, t), 1.2f);
        flyer->runAction(pel::Sequence::create({fly, growBack, remove}));
        return;
    }
    const float seconds = coin ? 0.5f : 0.4f + 0.2f * random.unit();
    auto shrink = pel::EaseBackInOut::create(pel::ScaleTo::create(0.3f, 0.8f));
    auto fly = pel::EaseOut::create(pel::BezierTo::create(seconds, c1, c2, t), 1.2f);
    flyer->runAction(pel::Sequence::create({shrink, fly, growBack, remove}));
}

// ---------------------------------------------------------------- unlocks

void UIYingYe::onUnlocked(const pel::EventData& event) {
    const std::string& key = event.asText();
    // The town itself and two of its places bring the board up; other keys leave the HUD as it is.
    if (key != "lh" && key != "yf" && key != "xiaozhen") return;
    if (pel::Button* map = getMenuButton(BottomMenuMain, "mapBtn")) {
        map->setEnabled(true);
        map->stopActionByTag(kBlinkTag);
        auto blink = pel::Blink::create(0.6f, 1);
        blink->setTag(kBlinkTag);
        map->runAction(blink);
    }
    openTownMap();
    if (key == "lh") refreshBubbles();
}

void UIYingYe::onUnlockedList(const pel::EventData&) {
    // The whole unlock record may have changed, so the map button is set from it again, either
    // way, and the board goes at once, without its slide.
    refreshMapButton();
    closeTownMap(false);
    refreshBubbles();
}
