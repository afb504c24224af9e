/*
 * Fills a list panel with a row per ingredient from uimarket::allShiCai, under headers placed at
 * the row's own column centres. Closing it posts an event.
 */
#include "ui/UILiangCang.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "ui/UILiangCangLi.h"
#include "ui/UIMarketLists.h"
#include "ui/UIPanelKit.h"
#include "ui/UIYingYe.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -120};
constexpr pel::Size kListSize{560, 360};

} // namespace

void UILiangCang::open() {
    if (UIYingYe* hud = uikit::hud()) hud->showPanel(create());
}

bool UILiangCang::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("粮食仓库"));
    if (!initList(kListTopLeft, kListSize, UILiangCangLi::kWidth, UILiangCangLi::kHeight, 1)) return false;
    // The four titles pair with the four entries of kColumns, so a new column needs both.
    uimarket::addHeaders(*this, kListTopLeft, {"食材", "买价", "昨日消耗", "库存量"}, UILiangCangLi::kColumns);
    showList(uimarket::allShiCai());
    return true;
}

// The cast relies on showList having been given ShiCaiVO pointers.
pel::Ptr<pel::Node> UILiangCang::liFactory(void* item) { return UILiangCangLi::create(static_cast<ShiCaiVO*>(item)); }

void UILiangCang::preCloseMe(bool) { notify::post(notify::N_UI_LIANGCANG_CLOSED); }
