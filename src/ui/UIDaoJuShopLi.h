#pragma once
// One prop in the prop shop: its picture, its name and bonuses, its price and a buy button that
// works only while the cash is more than the price.

#include "ui/UIRefs.h"

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

#include "engine/Button.h"
#include "engine/Label.h"

struct HXDetailedDaoJuVO;

class UIDaoJuShopLi : public pel::Node {
public:
    static constexpr float kWidth = 270, kHeight = 205;

    explicit UIDaoJuShopLi(const UIPanelRefs& ui) : ui_(ui) {}
    static pel::Ptr<UIDaoJuShopLi> create(const UIPanelRefs& ui, const HXDetailedDaoJuVO* vo) {
        return pel::makeWith<UIDaoJuShopLi>(ui, vo);
    }
    using pel::Node::init;
    bool init(const HXDetailedDaoJuVO* vo);
    void setVO(const HXDetailedDaoJuVO* vo);
    void validateRequirement();
    void onBuyBtnClick(pel::Node* sender);
    void onConfirmBuy(bool yes);
    void onCashChanged(const pel::EventData& event);

    const HXDetailedDaoJuVO* getVO() const { return vo_; }
    pel::Button* getBuyButton() const { return buy_.get(); }
    pel::Label* getDescLabel() const { return desc_.get(); }
    pel::Label* getPriceLabel() const { return price_.get(); }

private:
    const UIPanelRefs ui_;
    pel::Subscription cashChanged_;
    const HXDetailedDaoJuVO* vo_ = nullptr;
    pel::Ptr<pel::Node> picture_;
    pel::Ptr<pel::Label> desc_, price_;
    pel::Ptr<pel::Button> buy_;
};
