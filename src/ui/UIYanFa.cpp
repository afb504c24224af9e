/*
 * Lists the dishes that can be upgraded, one row each: init opens the list, fills it and then
 * listens for menu changes, each of which fills it again.
 */
#include "ui/UIYanFa.h"

#include "app/Notifications.h"
#include "state/HXGameData.h"
#include "ui/UIMarketLists.h"
#include "ui/UIYanFaLi.h"

#include "engine/Director.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -120};
constexpr pel::Size kListSize{560, 375};
// The second heading stands at 215 + 40 = 255, over the row's new price.
constexpr float kHeaderColumns[2] = {UIYanFaLi::kColumns[0], UIYanFaLi::kColumns[1] + 40};

} // namespace

bool UIYanFa::init() {
    if (!openList({"菜肴研发", kListTopLeft, kListSize, UIYanFaLi::kWidth, UIYanFaLi::kHeight, 1, false,
                   notify::N_UI_YANFA_CLOSED}))
        return false;
    uimarket::addHeaders(*this, kListTopLeft, {"新菜肴", "新售价"}, kHeaderColumns);
    refreshList();
    menuChanged_ = pel::Director::get().events().listen(notify::N_GAMEDATA_CAIYAOLIST_CHANGED, this, &UIYanFa::onCaiYaoListChanged);
    return true;
}

pel::Ptr<pel::Node> UIYanFa::liFactory(void* item) { return UIYanFaLi::create(ui_, static_cast<CaiYaoVO*>(item)); }

void UIYanFa::refreshList() {
    const std::vector<CaiYaoVO*> dishes = ui_.data.getUpgradeCaidan();
    showList(std::vector<void*>(dishes.begin(), dishes.end()), true);
}

void UIYanFa::onCaiYaoListChanged(const pel::EventData&) { refreshList(); }

void UIYanFa::preCloseMe(bool animated) {
    // Dropped before the base closes, so no menu change refills a list on its way out.
    menuChanged_.reset();
    UIListPanel::preCloseMe(animated);
}
