/*
 * Builds one shop row's price label and buy button; a click posts whatever record getVO returns at
 * that moment, and nothing when it is null.
 */
#include "ui/UILiangHangLi.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "state/ShiCaiVO.h"
#include "ui/UIPanelKit.h"

bool UILiangHangLi::init(ShiCaiVO* vo) {
    if (!pel::Node::init() || !initRow(kHeight, kColumns[0], kColumns[2])) return false;
    price_ = uikit::addLabel(*this, "", 26, {kColumns[1], -kHeight / 2});
    buy_ = uikit::addButton(*this, "buyBtn", "buyBtn", "buyBtn", [this](pel::Node* s) { onBuyBtnClick(s); },
                            {kColumns[3], -kHeight / 2}, "采购", 1, 24);
    // Comes last because setVO writes into price_, which must exist by then.
    setVO(vo);
    return true;
}

void UILiangHangLi::setVO(ShiCaiVO* vo) {
    showShiCai(vo);
    if (vo) price_->setString(std::to_string(vo->price));
}

void UILiangHangLi::onBuyBtnClick(pel::Node*) {
    if (getVO()) notify::post(notify::N_UI_BUY_SHICAI, pel::EventData::object(getVO()));
}
