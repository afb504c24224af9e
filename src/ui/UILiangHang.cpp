/*
 * Builds the shop window in a fixed order: the base opens the panel with its one-column list,
 * headers go above it, then the ingredients are loaded, with their rows coming from liFactory.
 */
#include "ui/UILiangHang.h"

#include "app/Notifications.h"
#include "state/ShiCaiVO.h"
#include "ui/UILiangHangLi.h"
#include "ui/UIMarketLists.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -120};
constexpr pel::Size kListSize{560, 370};

} // namespace

bool UILiangHang::init() {
    if (!openList({"吉利粮行", kListTopLeft, kListSize, UILiangHangLi::kWidth, UILiangHangLi::kHeight, 1, false,
                   notify::N_UI_LIANGHANG_CLOSED}))
        return false;
    uimarket::addHeaders(*this, kListTopLeft, {"食材", "当前售价", "库存量"}, UILiangHangLi::kColumns);
    showList(uimarket::allShiCai(ui_.data));
    return true;
}

pel::Ptr<pel::Node> UILiangHang::liFactory(void* item) { return UILiangHangLi::create(static_cast<ShiCaiVO*>(item)); }
