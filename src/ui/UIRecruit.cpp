/*
 * Lists today's candidates as cards in a scrolling, single-column panel. refreshList hands the
 * records to the list, which builds its cells through liFactory, and two game-data events run it
 * again while the panel is open. preCloseMe ends that listening and announces the closing.
 */
#include "ui/UIRecruit.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "ui/UIRecruitLi.h"
#include "ui/UIPanelKit.h"
#include "ui/UIYingYe.h"

#include "engine/Director.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -82};
constexpr pel::Size kListSize{560, 418};

pel::EventDispatcher& events() { return pel::Director::get().events(); }

} // namespace

// ---------------------------------------------------------------- the market

void UIRecruit::open() {
    if (UIYingYe* hud = uikit::hud()) hud->showPanel(create());
}

bool UIRecruit::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("人才招聘"));
    if (!initList(kListTopLeft, kListSize, UIRecruitLi::kWidth, UIRecruitLi::kHeight, 1)) return false;
    getScrollView()->setSnapsToCells(true); // tall cards: a row at a time
    refreshList();
    // The callback holds the panel weakly, so listening does not keep it alive, and an event after
    // its end does nothing.
    pel::Weak<pel::Node> weak = weak_from_this();
    auto refresh = [weak](const pel::EventData&) {
        if (auto self = weak.lock()) static_cast<UIRecruit*>(self.get())->refreshList();
    };
    listeners_.push_back(events().listen(notify::N_GAMEDATA_EMPLOYEE_ADDED, refresh));
    // A new morning draws a new market: the cards of yesterday's candidates would show records that are gone.
    listeners_.push_back(events().listen(notify::N_GAMEDATA_CELUE_STARTED, refresh));
    return true;
}

// The cast relies on refreshList putting nothing but employee records into the list.
pel::Ptr<pel::Node> UIRecruit::liFactory(void* item) { return UIRecruitLi::create(static_cast<HXEmployeeVO*>(item)); }

void UIRecruit::refreshList() {
    std::vector<void*> cards;
    for (const auto& vo : HXGameData::getInstance()->getTodayRencais()) cards.push_back(vo.get());
    showList(std::move(cards), true);
}

void UIRecruit::preCloseMe(bool) {
    // Clearing the ids after removal means a second call has nothing left to remove.
    for (auto id : listeners_) events().remove(id);
    listeners_.clear();
    notify::post(notify::N_UI_RECRUIT_CLOSED);
}
