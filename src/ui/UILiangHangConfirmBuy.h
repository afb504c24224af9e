#pragma once
// The purchase box of the grain shop: how many units of one ingredient to buy, what they cost at
// today's price, and a confirm button that works only while the cash covers the cost.

#include "ui/UINumStepper.h"
#include "ui/UIPanelBase.h"
#include "ui/UIRefs.h"

#include "engine/Button.h"
#include "engine/Label.h"

struct ShiCaiVO;

class UILiangHangConfirmBuy : public UIPanelBase {
public:
    static constexpr float kWidth = 588, kHeight = 520; // covers the shop below it
    static constexpr int kStart = 50, kMax = 999, kStep = 5;

    explicit UILiangHangConfirmBuy(const UIRefs& game) : game_(game) {}
    static pel::Ptr<UILiangHangConfirmBuy> create(const UIRefs& game, ShiCaiVO* vo) {
        return pel::makeWith<UILiangHangConfirmBuy>(game, vo);
    }

    using UIPanelBase::init;
    bool init(ShiCaiVO* vo);
    void onNumStepperChanged(int value);
    // Shows the cost of the chosen quantity and enables confirm when the cash covers it.
    void validateRequirements();
    void onConfirmBuyBtnClick(pel::Node* sender);

    int getQuantity() const { return quantity_; }
    UINumStepper* getStepper() const { return stepper_.get(); }
    pel::Button* getConfirmButton() const { return confirm_.get(); }
    pel::Label* getCostLabel() const { return cost_.get(); }

private:
    const UIRefs game_;
    ShiCaiVO* vo_ = nullptr;
    int quantity_ = kStart;
    pel::Ptr<UINumStepper> stepper_;
    pel::Ptr<pel::Label> cost_;
    pel::Ptr<pel::Button> confirm_;
};
