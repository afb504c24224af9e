#pragma once
// The furniture shop, opened from the workshop menu: one card per catalogue entry, cheapest first,
// each with its picture, name and price; an entry above the restaurant's level is locked. Buying
// posts "N_UI_BUY_ITEM" with the entry when the cash suffices (furnishing mode then places it) and
// the shop closes. The player's cash shows above the list. The list scrolls in the shared list window,
// a row at a time under a finger or the wheel, and reopens where it was last left.

#include "ui/UIListPanel.h"

#include "engine/EventDispatcher.h"

#include <vector>

class HXDetailedStaticItemVO;

class UIStaticItemShopLi : public pel::Node {
public:
    static constexpr float kWidth = 138, kHeight = 207;

    explicit UIStaticItemShopLi(const UIRefs& game) : game_(game) {}
    static pel::Ptr<UIStaticItemShopLi> create(const UIRefs& game, const HXDetailedStaticItemVO* entry);
    using pel::Node::init;
    bool init(const HXDetailedStaticItemVO* entry);
    void setVO(const HXDetailedStaticItemVO* entry);
    void onBuyBtnClick(pel::Node* sender);

    const HXDetailedStaticItemVO* getVO() const { return entry_; }
    pel::Button* getBuyButton() const { return buyBtn_.get(); }
    pel::Label* getNameLabel() const { return name_.get(); }
    pel::Label* getPriceLabel() const { return price_.get(); }
    bool isLocked() const { return lock_ && lock_->isVisible(); }

private:
    const UIRefs game_;
    const HXDetailedStaticItemVO* entry_ = nullptr;
    pel::Ptr<pel::Sprite> picture_, lock_;
    pel::Ptr<pel::Label> name_, price_;
    pel::Ptr<pel::Button> buyBtn_;
};

class UIStaticItemShop : public UIListPanel {
public:
    static constexpr float kListWidth = 480, kListHeight = 418;
    static constexpr float kColumnGap = 169, kRowHeight = 207;
    static constexpr int kColumns = 3;

    using UIListPanel::UIListPanel;

    static pel::Ptr<UIStaticItemShop> create(const UIPanelRefs& ui) { return pel::makeWith<UIStaticItemShop>(ui); }

    bool init() override;
    pel::Ptr<pel::Node> liFactory(void* item) override;
    void preCloseMe(bool animated) override;
    void onUIBuyItem(const pel::EventData& event);

    // The card of a catalogue entry, or nullptr.
    UIStaticItemShopLi* getCard(const HXDetailedStaticItemVO* entry) const;
    // Forgets the position remembered from an earlier closing (a new run of the game).
    static void forgetScrollPosition();
    pel::Label* getCashLabel() const { return cash_.get(); }

private:
    pel::Ptr<pel::Label> cash_;
    void onCashChanged(const pel::EventData&);

    std::vector<pel::Subscription> subscriptions_;
};
