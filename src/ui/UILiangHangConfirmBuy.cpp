/*
 * Lets the player choose a quantity of one ingredient and buy it. Stepper changes arrive in
 * onNumStepperChanged, which stores the quantity and refreshes the cost and the confirm button;
 * confirming closes the panel, then hands the purchase to the game data.
 */
#include "ui/UILiangHangConfirmBuy.h"

#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "state/HXLedger.h"
#include "ui/UIPanelKit.h"

bool UILiangHangConfirmBuy::init(ShiCaiVO* vo) {
    if (!vo || !UIPanelBase::init(kWidth, kHeight, true)) return false;
    vo_ = vo;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("确认采购"));
    uikit::addLabel(*this, UTLanguage::getLocalizedFormat("购买食材%s", {vo->name}), 30, {0, -110});
    uikit::addLabel(*this, UTLanguage::getLocalizedString("输入购买数量"), 26, {0, -170});
    stepper_ = UINumStepper::create();
    stepper_->setMax(kMax);
    stepper_->setMin(0);
    stepper_->setStep(kStep);
    stepper_->setPosition(0, -250);
    pel::Weak<pel::Node> weak = weak_from_this();
    stepper_->onValueChanged = [weak](int value) {
        if (auto self = weak.lock()) static_cast<UILiangHangConfirmBuy*>(self.get())->onNumStepperChanged(value);
    };
    addChild(stepper_, 1);
    cost_ = uikit::addPrice(*this, 0, {-50, -330}, 30);
    confirm_ = uikit::addButton(*this, "yellowBtn", "yellowBtnDown", "yellowBtnDisable",
                                callback(&UILiangHangConfirmBuy::onConfirmBuyBtnClick), {0, -430}, "确认采购", 0.7f, 28);
    // Set last, because this runs onValueChanged at once and that writes to cost_ and confirm_,
    // which must exist by then.
    stepper_->setValue(kStart);
    return true;
}

void UILiangHangConfirmBuy::onNumStepperChanged(int value) {
    quantity_ = value;
    validateRequirements();
}

void UILiangHangConfirmBuy::validateRequirements() {
    // Widened before multiplying, so a large price times up to 999 units cannot overflow int.
    const long long cost = static_cast<long long>(vo_->price) * quantity_;
    cost_->setString(std::to_string(cost));
    confirm_->setEnabled(game_.data.ledger().affords(cost));
}

void UILiangHangConfirmBuy::onConfirmBuyBtnClick(pel::Node*) {
    if (isClosing()) return;
    const int quantity = quantity_;
    ShiCaiVO* vo = vo_;
    closeMe(true);
    // At 0 the panel just closes and nothing is bought.
    if (quantity > 0) game_.data.finishBuyShiCai(vo, quantity);
}
