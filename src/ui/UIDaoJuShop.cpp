#include "ui/UIDaoJuShop.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "ui/UIDaoJuShopLi.h"
#include "ui/UIPanelKit.h"
#include "ui/UIYingYe.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -82};
constexpr pel::Size kListSize{560, 418};
constexpr float kColumnGap = 285, kRowGap = 214;

} // namespace

void UIDaoJuShop::open() {
    if (UIYingYe* hud = uikit::hud()) hud->showPanel(create());
}

bool UIDaoJuShop::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("道具商店面板"));
    if (!initList(kListTopLeft, kListSize, kColumnGap, kRowGap, 2)) return false;
    getScrollView()->setSnapsToCells(true); // tall cards: a row at a time
    std::vector<void*> props;
    for (const auto& [id, entry] : HXGameData::getInstance()->getDetailedDaoJuMap())
        props.push_back(const_cast<HXDetailedDaoJuVO*>(&entry));
    showList(std::move(props));
    return true;
}

pel::Ptr<pel::Node> UIDaoJuShop::liFactory(void* item) {
    return UIDaoJuShopLi::create(static_cast<const HXDetailedDaoJuVO*>(item));
}

void UIDaoJuShop::preCloseMe(bool) { notify::post(notify::N_UI_DAOJU_CLOSED); }
