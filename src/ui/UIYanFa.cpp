/*
 * Fills a panel with one row for each dish the game data offers for upgrade. init builds the list
 * and its headers, loads the rows and then listens for changes of the dish list, each of which
 * reloads the rows. preCloseMe ends that listening and posts the closed event, on which the HUD
 * takes off its panel mask.
 */
#include "ui/UIYanFa.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "ui/UIMarketLists.h"
#include "ui/UIPanelKit.h"
#include "ui/UIYanFaLi.h"
#include "ui/UIYingYe.h"

#include "engine/Director.h"

namespace {

constexpr pel::Vec2 kListTopLeft{-280, -120};
constexpr pel::Size kListSize{560, 375};
// The rows centre their arrow on column 1, at 215, and put the new price 40 further right, so this
// header stands at 255.
constexpr float kHeaderColumns[2] = {UIYanFaLi::kColumns[0], UIYanFaLi::kColumns[1] + 40};

} // namespace

void UIYanFa::open() {
    if (UIYingYe* hud = uikit::hud()) hud->showPanel(create());
}

bool UIYanFa::init() {
    if (!UIPanelBase::init(kWidth, kHeight, true)) return false;
    getTitleLabel()->setString(UTLanguage::getLocalizedString("菜肴研发"));
    if (!initList(kListTopLeft, kListSize, UIYanFaLi::kWidth, UIYanFaLi::kHeight, 1)) return false;
    uimarket::addHeaders(*this, kListTopLeft, {"新菜肴", "新售价"}, kHeaderColumns);
    refreshList();
    pel::Weak<pel::Node> weak = weak_from_this();
    listener_ = pel::Director::get().events().listen(notify::N_GAMEDATA_CAIYAOLIST_CHANGED, [weak](const pel::EventData& e) {
        if (auto self = weak.lock()) static_cast<UIYanFa*>(self.get())->onCaiYaoListChanged(e);
    });
    return true;
}

pel::Ptr<pel::Node> UIYanFa::liFactory(void* item) { return UIYanFaLi::create(static_cast<CaiYaoVO*>(item)); }

void UIYanFa::refreshList() {
    const std::vector<CaiYaoVO*> dishes = HXGameData::getInstance()->getUpgradeCaidan();
    showList(std::vector<void*>(dishes.begin(), dishes.end()), true);
}

void UIYanFa::onCaiYaoListChanged(const pel::EventData&) { refreshList(); }

void UIYanFa::preCloseMe(bool) {
    pel::Director::get().events().remove(listener_);
    notify::post(notify::N_UI_YANFA_CLOSED);
}
