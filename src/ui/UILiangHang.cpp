/*
 * Lists the ingredients from uimarket::allShiCai, each in a row made by liFactory, under headers
 * that share the row's column positions. Closing it posts an event.
 */
#include "ui/UILiangHang.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/ShiCaiVO.h"
#include "ui/UILiangHangLi.h"
#include "ui/UIMarketLists.h"
#include "ui/UIPanelKit.h"
#include "ui/UIYingYe.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -120};
constexpr pel::Size kListSize{560, 370};

} // namespace

void UILiangHang::open() {
    if (UIYingYe* hud = uikit::hud()) hud->showPanel(create());
}

bool UILiangHang::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("吉利粮行"));
    // Has to succeed before showList, which fills the list set up here.
    if (!initList(kListTopLeft, kListSize, UILiangHangLi::kWidth, UILiangHangLi::kHeight, 1)) return false;
    uimarket::addHeaders(*this, kListTopLeft, {"食材", "当前售价", "库存量"}, UILiangHangLi::kColumns);
    showList(uimarket::allShiCai());
    return true;
}

// Items travel as void pointers; this cast holds as long as showList gets ShiCaiVO pointers.
pel::Ptr<pel::Node> UILiangHang::liFactory(void* item) { return UILiangHangLi::create(static_cast<ShiCaiVO*>(item)); }

void UILiangHang::preCloseMe(bool) { notify::post(notify::N_UI_LIANGHANG_CLOSED); }
