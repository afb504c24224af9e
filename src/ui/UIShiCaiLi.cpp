/*
 * Fills an ingredient row and keeps its stock current. initRow builds the labels and starts
 * listening, so it has to succeed before showShiCai, which binds a record and sets its figures;
 * later stock events roll the number and decide the bubble again.
 */
#include "ui/UIShiCaiLi.h"

#include "app/Notifications.h"
#include "state/ShiCaiVO.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIPanelKit.h"

#include "engine/Director.h"

namespace {
constexpr float kNameColumn = 170;
}

bool UIShiCaiLi::initRow(float height, float nameX, float stockX) {
    setContentSize({kWidth, height});
    if (!uikit::addCard(*this, {kWidth - 10, height - 6}, {5, -3})) return false;
    name_ = uikit::addLabel(*this, "", 26, {nameX, -height / 2});
    stock_ = uikit::addLabel(*this, "", 26, {stockX, -height / 2});
    stockRoll_ = UTRollLabel::create(stock_, "%d");
    bubbleAnchor_ = pel::Node::create();
    bubbleAnchor_->setContentSize({kNameColumn, height - 6});
    bubbleAnchor_->setPosition(0, -height + 3);
    addChild(bubbleAnchor_, 3);
    shiCaiChanged_ = pel::Director::get().events().listen(notify::N_GAMEDATA_SHICAI_CHANGED, this, &UIShiCaiLi::onShiCaiChanged);
    return true;
}

void UIShiCaiLi::showShiCai(ShiCaiVO* vo) {
    vo_ = vo;
    if (!vo) return;
    name_->setString(vo->name);
    uikit::fitWidth(*name_, 130);
    stockRoll_->set(vo->ownCount);
    checkBubble();
}

void UIShiCaiLi::checkBubble() {
    // The limit is exclusive: a stock of 49 can ask for more, 50 cannot.
    UIIconBubbleHelper::castOrRemove(bubbleAnchor_.get(), vo_ && vo_->ownCount < kLowStock && asksForMore());
}

void UIShiCaiLi::onShiCaiChanged(const pel::EventData& event) {
    // Records are matched by address, so a row ignores changes to other ingredients.
    if (!vo_ || event.as<ShiCaiVO>() != vo_) return;
    stockRoll_->to(vo_->ownCount);
    checkBubble();
}
