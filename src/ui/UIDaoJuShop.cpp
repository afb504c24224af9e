/*
 * Fills a two-column list with the whole prop catalogue, handing each entry to liFactory, which
 * makes its card.
 */
#include "ui/UIDaoJuShop.h"

#include "app/Notifications.h"
#include "state/HXGameData.h"
#include "ui/UIDaoJuShopLi.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -82};
constexpr pel::Size kListSize{560, 418};
constexpr float kColumnGap = 285, kRowGap = 214;

} // namespace

bool UIDaoJuShop::init() {
    // Tall cards: a row at a time.
    if (!openList({"道具商店面板", kListTopLeft, kListSize, kColumnGap, kRowGap, 2, true, notify::N_UI_DAOJU_CLOSED}))
        return false;
    std::vector<void*> props;
    // The list carries untyped pointers, so const is dropped here and put back in liFactory; the
    // entries themselves are not changed.
    for (const auto& [id, entry] : ui_.data.getDetailedDaoJuMap()) props.push_back(const_cast<HXDetailedDaoJuVO*>(&entry));
    showList(std::move(props));
    return true;
}

pel::Ptr<pel::Node> UIDaoJuShop::liFactory(void* item) {
    return UIDaoJuShopLi::create(ui_, static_cast<const HXDetailedDaoJuVO*>(item));
}
