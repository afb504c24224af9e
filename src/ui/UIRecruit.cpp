/*
 * Shows the candidates the game data offers today as a list of cards. init opens the list, fills
 * it and listens for two events, an employee added and a new morning, and either one rebuilds the
 * cards through refreshList. preCloseMe ends the listening.
 */
#include "ui/UIRecruit.h"

#include "app/Notifications.h"
#include "state/HXGameData.h"
#include "ui/UIRecruitLi.h"

#include "engine/Director.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -82};
constexpr pel::Size kListSize{560, 418};

} // namespace

bool UIRecruit::init() {
    if (!openList({"人才招聘", kListTopLeft, kListSize, UIRecruitLi::kWidth, UIRecruitLi::kHeight, 1, true,
                   notify::N_UI_RECRUIT_CLOSED}))
        return false;
    refreshList();
    pel::EventDispatcher& events = pel::Director::get().events();
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_EMPLOYEE_ADDED, this, &UIRecruit::onMarketChanged));
    // A new morning draws a new market: the cards of yesterday's candidates would show records that are gone.
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_CELUE_STARTED, this, &UIRecruit::onMarketChanged));
    return true;
}

pel::Ptr<pel::Node> UIRecruit::liFactory(void* item) { return UIRecruitLi::create(ui_, static_cast<HXEmployeeVO*>(item)); }

void UIRecruit::onMarketChanged(const pel::EventData&) { refreshList(); }

void UIRecruit::refreshList() {
    std::vector<void*> cards;
    // These are untyped, non-owning pointers, and liFactory casts each one back to HXEmployeeVO,
    // so only such records belong here.
    for (const auto& vo : ui_.data.getTodayRencais()) cards.push_back(vo.get());
    showList(std::move(cards), true);
}

void UIRecruit::preCloseMe(bool animated) {
    subscriptions_.clear();
    UIListPanel::preCloseMe(animated);
}
