#pragma once
// One dish that can be researched: its name, the price of the dish it replaces, the new price, and
// the cost of the research with its button, or "in research" while it goes on.

#include "ui/UIRefs.h"

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <vector>

struct CaiYaoVO;

class UIYanFaLi : public pel::Node {
public:
    static constexpr float kWidth = 560, kHeight = 75;
    static constexpr float kColumns[4] = {72, 215, 318, 440};

    explicit UIYanFaLi(const UIPanelRefs& ui) : ui_(ui) {}
    static pel::Ptr<UIYanFaLi> create(const UIPanelRefs& ui, CaiYaoVO* vo) { return pel::makeWith<UIYanFaLi>(ui, vo); }
    using pel::Node::init;
    bool init(CaiYaoVO* vo);
    void setVO(CaiYaoVO* vo);
    void validate();
    void onUpgradeBtnClick(pel::Node* sender);
    void onConfirmUpgrade(bool yes);
    void onCaiYaoVOModified(const pel::EventData& event);
    void onCashChanged(const pel::EventData& event);

    CaiYaoVO* getVO() const { return vo_; }
    pel::Button* getUpgradeButton() const { return upgrade_.get(); }
    pel::Label* getCostLabel() const { return cost_.get(); }
    pel::Label* getOldPriceLabel() const { return oldPrice_.get(); }

private:
    const UIPanelRefs ui_;
    std::vector<pel::Subscription> subscriptions_;
    CaiYaoVO* vo_ = nullptr;
    pel::Ptr<pel::Label> name_, oldPrice_, newPrice_, cost_;
    pel::Ptr<pel::Sprite> coin_;
    pel::Ptr<pel::Button> upgrade_;
};
