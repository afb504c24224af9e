#pragma once
// The town map: a small board over the HUD's main menu with the places outside the restaurant —
// the talent market, the grain shop, the workshop (furnishing mode), research and the prop shop.
// A place can be pressed once the guide has unlocked it. The board is a child of the main menu,
// so it goes and comes back with that menu.

#include "ui/UIRefs.h"

#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <memory>
#include <string>
#include <vector>

class UIXiaoZhen : public pel::Node {
public:
    static constexpr float kBoardWidth = 588, kBoardHeight = 200;
    // Where the board's centre slides to over the main menu: its lower edge clears the start-business
    // button that stands over the menu before the day opens.
    static constexpr float kShownY = 215;
    static constexpr float kSlideSeconds = 0.3f;

    // The places, in the order of their buttons on the board.
    enum Place { TalentMarket = 0, GrainShop, Workshop, Research, PropShop, kPlaceCount };

    // The HUD of `ui` owns the main menu the board is shown on, and so outlives it.
    explicit UIXiaoZhen(const UIPanelRefs& ui) : ui_(ui) {}
    static pel::Ptr<UIXiaoZhen> create(const UIPanelRefs& ui) { return pel::makeWith<UIXiaoZhen>(ui); }
    ~UIXiaoZhen() override;

    bool init() override;
    virtual void closeMe(bool animated);
    void closeBtnClick(pel::Node* sender);
    void refreshBubbles();
    // The answer to "end today's business and go to the workshop?".
    void confirmGjp(bool yes);

    void onRcscBtnClick(pel::Node* sender);
    void onLhBtnClick(pel::Node* sender);
    void onGjpBtnClick(pel::Node* sender);
    void onYanFaBtnClick(pel::Node* sender);
    void onDjsdBtnClick(pel::Node* sender);

    pel::Button* getPlaceButton(Place place) const { return buttons_[place].get(); }
    pel::Label* getPlaceCaption(Place place) const { return captions_[place].get(); }
    pel::Button* getCloseButton() const { return closeBtn_.get(); }
    bool isClosing() const { return closing_; }

private:
    // The feature key that opens a place.
    static const char* featureOf(Place place);
    void setPlaceUnlocked(Place place, bool unlocked);
    void refreshAllPlaces();
    // Shows a place's panel over the map, or tells the player that the place is not open yet.
    void openPlace(pel::Ptr<pel::Node> panel, const char* description);
    bool unlocked(const char* key) const;

    void onCaiYaoChanged(const pel::EventData&);
    void onShiCaiChanged(const pel::EventData&);
    void onUnlocked(const pel::EventData& event);
    void onUnlockedList(const pel::EventData&);
    void onEmployeeAdded(const pel::EventData&);
    void onShopClosed(const pel::EventData&);

    const UIPanelRefs ui_;
    pel::Ptr<pel::Node> board_;
    pel::Ptr<pel::Button> closeBtn_;
    pel::Ptr<pel::Button> buttons_[kPlaceCount];
    pel::Ptr<pel::Label> captions_[kPlaceCount];
    std::vector<pel::Subscription> subscriptions_;
    bool closing_ = false;
};
