#include "ui/UILiangHangLi.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "state/ShiCaiVO.h"
#include "ui/UIIconBubbleHelper.h"
#include "ui/UIPanelKit.h"


bool UILiangHangLi::init(ShiCaiVO* vo) {
    if (!pel::Node::init()) return false;
    setContentSize({kWidth, kHeight});
    if (!uikit::addCard(*this, {kWidth - 10, kHeight - 6}, {5, -3})) return false;
    const float y = -kHeight / 2;
    name_ = uikit::addLabel(*this, "", 26, {kColumns[0], y});
    price_ = uikit::addLabel(*this, "", 26, {kColumns[1], y});
    stock_ = uikit::addLabel(*this, "", 26, {kColumns[2], y});
    stockRoll_ = UTRollLabel::create(stock_, "%d");
    buy_ = uikit::addButton(*this, "buyBtn", "buyBtn", "buyBtn", [this](pel::Node* s) { onBuyBtnClick(s); },
                            {kColumns[3], y}, "采购", 1, 24);
    setVO(vo);
    listen(notify::N_GAMEDATA_SHICAI_CHANGED, &UILiangHangLi::onShiCaiChanged);
    return true;
}

void UILiangHangLi::setVO(ShiCaiVO* vo) {
    vo_ = vo;
    if (!vo) return;
    name_->setString(vo->name);
    uikit::fitWidth(*name_, 130);
    price_->setString(std::to_string(vo->price));
    stockRoll_->set(vo->ownCount);
    UIIconBubbleHelper::castOrRemove(name_.get(), vo->ownCount < kLowStock);
}

void UILiangHangLi::onBuyBtnClick(pel::Node*) {
    if (vo_) notify::post(notify::N_UI_BUY_SHICAI, pel::EventData::object(vo_));
}

void UILiangHangLi::onShiCaiChanged(const pel::EventData& event) {
    if (!vo_ || event.as<ShiCaiVO>() != vo_) return;
    stockRoll_->to(vo_->ownCount);
    UIIconBubbleHelper::castOrRemove(name_.get(), vo_->ownCount < kLowStock);
}
