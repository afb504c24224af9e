/*
 * Builds the granary's list: init opens the list, sets the headers at the column centres the rows
 * use, so that both line up, and passes the ingredients to showList; liFactory makes the row for
 * an item.
 */
#include "ui/UILiangCang.h"

#include "app/Notifications.h"
#include "ui/UILiangCangLi.h"
#include "ui/UIMarketLists.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -120};
constexpr pel::Size kListSize{560, 360};

} // namespace

bool UILiangCang::init() {
    if (!openList({"粮食仓库", kListTopLeft, kListSize, UILiangCangLi::kWidth, UILiangCangLi::kHeight, 1, false,
                   notify::N_UI_LIANGCANG_CLOSED}))
        return false;
    uimarket::addHeaders(*this, kListTopLeft, {"食材", "买价", "昨日消耗", "库存量"}, UILiangCangLi::kColumns);
    showList(uimarket::allShiCai(ui_.data));
    return true;
}

pel::Ptr<pel::Node> UILiangCang::liFactory(void* item) { return UILiangCangLi::create(ui_, static_cast<ShiCaiVO*>(item)); }
