#pragma once
// The main HUD over the restaurant, kept for the whole game: the top bar (clock, cash, popularity,
// weekday and a status line), the bottom menus whose buttons open the panels, the start-business
// button before the day opens and the turbo offer during it. It hosts the panels, the dialogue
// lines, the alert boxes and the floating notices on fixed layers above itself, flies coins and
// stars to its icons, fades between the days and answers the back key with the exit question.

#include "scene/HXSceneHud.h"
#include "ui/UIRefs.h"
#include "ui/UTRollLabel.h"

#include "engine/EventData.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Menu.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pel {
class Button;
class ColorLayer;
class Sprite;
} // namespace pel

class HXChatVO;
class UIAlert;
class UIChat;
class UIPanelBase;
class UIXiaoZhen;

class UIYingYe : public HXSceneHud {
public:
    enum BottomMenuType {
        BottomMenuNone = 0,
        BottomMenuMain = 1,
        BottomMenuGongJiangPu = 2,
        BottomMenuGongJiangPuSelection = 3,
        BottomMenuGongJiangPuSelectionBuyNew = 4,
    };

    // Drawing order and tag of the layers above the HUD's own bars.
    // Flying coins and stars keep to the HUD's own layer, under every panel, dialogue and box.
    static constexpr int kFlyZ = 1;
    static constexpr int kPanelMaskZ = 3, kPanelZ = 4, kChatZ = 5, kAlertMaskZ = 6, kAlertZ = 7, kNoticeZ = 8;
    static constexpr int kMenuTag = 1;     // the bottom menu under the bottom bar container
    static constexpr int kTownMapTag = 2;  // the town map under the main menu
    static constexpr int kOverPanelTag = 10; // a panel shown above the open one
    static constexpr int kChatMaskTag = 11;  // dims an open panel under a dialogue, drawn just below it
    static constexpr int kTurboFull = 10;  // charges that buy one turbo period
    static constexpr int kBackKeyCode = 6; // the only key the key handler answers
    static constexpr float kTopBarHeight = 100, kBottomBarHeight = 100;
    static constexpr float kRenqiNeedX = 240; // where the popularity ends and the next level's need begins

    explicit UIYingYe(const UIRefs& refs) : refs_(refs) {}
    static pel::Ptr<UIYingYe> create(const UIRefs& refs) { return pel::makeWith<UIYingYe>(refs); }

    bool init() override;

    // ---------------------------------------------------------------- the scene's calls

    void startDayCelue() override;
    void dayStarted() override;
    void premisesChanged() override;
    void hideBottom2() override;
    void checkBubblesForYg() override;
    void restart() override;
    bool isPopUpPanelShowing() const override;
    pel::Rect clearArea() const override;
    void showFurnishingMenu(FurnishingMenu menu) override;

    // ---------------------------------------------------------------- menus and panels

    // What the HUD hands to the panels it opens: the game's references, and itself.
    UIPanelRefs panelRefs() { return {refs_, *this}; }

    void switchBottomMenu(BottomMenuType type);
    BottomMenuType getBottomMenuType() const { return menuType_; }
    // Shows a panel on the panel layer, over the dimmed map, in place of any panel open there.
    void showPanelOnLayer(pel::Ptr<pel::Node> panel);
    // Opens a panel as a menu button does: on the panel layer, the bottom menu gone meanwhile.
    void showPanel(pel::Ptr<pel::Node> panel);
    // Shows a panel above the open one (the purchase box over the grain shop, the gift store over
    // the staff page), which stays open below it.
    void showOverPanel(pel::Ptr<pel::Node> panel);
    // A confirmation box; `callback` hears the answer once.
    void showConfirm(const std::string& text, std::function<void(bool)> callback);
    // A closing alert box is one fewer; the last one takes the alert mask with it.
    void removeOneAlert();
    int getAlertCount() const { return alertCount_; }
    // Adds turbo charges (picked-up popularity) or, with 0, brings the turbo offer up to date.
    void showBottom2(int charges);
    int getTurboCharges() const { return turboCharges_; }
    void refreshBubbles();
    // The town map over the main menu, or nullptr when it is not open.
    UIXiaoZhen* getTownMap() const;
    // The key handler: the back key closes the topmost panel, dialogue line or box (as its close
    // button would); with none open, or only a line that waits for its answer, it asks whether to
    // leave, the game standing meanwhile.
    void onKeyReleased(int keyCode);
    // The panel, line or box drawn on top of the others that is not already closing, or nullptr.
    UIPanelBase* getTopmostPanel() const;

    // ---------------------------------------------------------------- button reactions

    void onMapBtnClick(pel::Node* sender);
    void onSettingBtnClick(pel::Node* sender);
    void onYuanGongBtnClick(pel::Node* sender);
    void onCangKuBtnClick(pel::Node* sender);
    void onBaoBiaoBtnClick(pel::Node* sender);
    void onDjckBtnClick(pel::Node* sender);
    void onZxKuoJianBtnClick(pel::Node* sender);
    void onZxShopBtnClick(pel::Node* sender);
    void onLeaveGongJiangPuBtnClick(pel::Node* sender);
    void onZxSellBtnClick(pel::Node* sender);
    void onZxXuanZhuanBtnClick(pel::Node* sender);
    void onZxDeselectBtnClick(pel::Node* sender);
    void onZxCancelBuyBtnClick(pel::Node* sender);
    void onStartDayBtnClick(pel::Node* sender);
    void onTurboBtnClick(pel::Node* sender);

    // ---------------------------------------------------------------- what tests and panels read

    pel::Label* getClockLabel() const { return clockLabel_.get(); }
    pel::Label* getCashLabel() const { return cashLabel_.get(); }
    pel::Label* getRenqiLabel() const { return renqiLabel_.get(); }
    pel::Label* getRenqiNeedLabel() const { return renqiNeedLabel_.get(); }
    pel::Label* getWeekdayLabel() const { return weekdayLabel_.get(); }
    pel::Label* getDescLabel() const { return descLabel_.get(); }
    pel::Node* getStartDayGroup() const { return startDayGroup_.get(); }
    pel::Node* getTurboGroup() const { return turboGroup_.get(); }
    pel::Button* getTurboButton() const { return turboBtn_.get(); }
    pel::Label* getTurboLabel() const { return turboLabel_.get(); }
    // The button of a bottom menu with that frame name, or nullptr (menus are made on first use).
    pel::Button* getMenuButton(BottomMenuType type, const std::string& frame) const;
    pel::Node* getCoinIcon() const { return coinIcon_.get(); }

    void update(float dt) override;

private:
    struct MenuButton {
        const char* frame;
        const char* pressedFrame; // "" : the normal frame, shifted down
        const char* disabledFrame;
        const char* caption;      // "" : none
        void (UIYingYe::*action)(pel::Node*);
    };

    void buildTopBar();
    pel::Ptr<pel::Label> addField(pel::Node* bar, const char* icon, pel::Vec2 at, float width, pel::Ptr<pel::Sprite>* iconOut);
    pel::Ptr<pel::Node> buildMenu(BottomMenuType type);
    pel::Node* menuFor(BottomMenuType type);
    void buildTurboGroup();
    void buildStartDayGroup();
    // The start button stands with the main menu, once the premises do: no business on an empty plot.
    void refreshStartDayGroup();
    // Keeps the bars at the screen's edges when the window changes shape.
    void fitToScreen();
    void showStatsLine();
    void showAllFromGameData();
    // What the next expansion needs, beside the popularity; nothing at the top level.
    void showRenqiNeed();
    void refreshMapButton();
    void takeTurboOff();
    void addAlert(pel::Ptr<UIAlert> alert);
    // A dialogue panel saying the event's line the way `say` shows it.
    void showChat(const pel::EventData& event, void (UIChat::*say)(const HXChatVO&));
    // A dialogue over an open panel dims the panel, so the two boards read as one over the other.
    void dimPanelUnderChat();
    void openTownMap();
    void closeTownMap(bool animated);
    // After a panel: the menu to come back to, unless furnishing mode has a piece selected.
    void backFromPanel(BottomMenuType menu);
    void flyToIcon(pel::Vec2 from, bool coin);
    // The save's notice for the player, shown once as a message box.
    void showSaveNotice();

    void onCashChanged(const pel::EventData&);
    void onRenqiChanged(const pel::EventData&);
    void onClockChanged(const pel::EventData&);
    void onTodayChanged(const pel::EventData&);
    void onClientCountChanged(const pel::EventData&);
    void onDescOut(const pel::EventData& event);
    void onAlertLabel(const pel::EventData& event);
    void onAlertBox(const pel::EventData& event);
    void onJuqingChat(const pel::EventData& event);
    void onEmployeeChat(const pel::EventData& event);
    void onFlyStar(const pel::EventData& event);
    void onGameOver(const pel::EventData&);
    void onGeneralPanelClosed(const pel::EventData&);
    void onShopClosed(const pel::EventData&);
    void onBuyShiCai(const pel::EventData& event);
    void onBubbleCheck(const pel::EventData&);
    void onUnlocked(const pel::EventData& event);
    void onUnlockedList(const pel::EventData&);

    const UIRefs refs_;
    std::vector<pel::Subscription> subscriptions_;
    pel::Subscription backKey_;
    pel::Ptr<pel::Node> topBar_;
    pel::Ptr<pel::Label> clockLabel_, cashLabel_, renqiLabel_, weekdayLabel_, descLabel_;
    pel::Ptr<pel::Label> renqiNeedLabel_;
    std::unique_ptr<UTRollLabel> cashRoll_, renqiRoll_;
    pel::Ptr<pel::Sprite> coinIcon_, starIcon_;
    pel::Ptr<pel::Node> bottomBar_;
    std::map<BottomMenuType, pel::Ptr<pel::Node>> menus_;
    std::map<BottomMenuType, std::map<std::string, pel::Button*>> menuButtons_;
    BottomMenuType menuType_ = BottomMenuNone;
    pel::Ptr<pel::ColorLayer> panelLayer_, alertLayer_, chatMask_;
    std::vector<pel::Sprite*> bars_; // the bars' pictures, as wide as the screen (the HUD holds them)
    int alertCount_ = 0;
    pel::Ptr<pel::Node> startDayGroup_;
    pel::Ptr<pel::Node> turboGroup_;
    pel::Ptr<pel::Button> turboBtn_;
    pel::Ptr<pel::Label> turboLabel_;
    int turboCharges_ = 0;
    bool exitConfirmShowing_ = false;
    bool saveNoticeShown_ = false;
    pel::Size fittedTo_;
};
