// The scene's service queries, its dish list and the player's taps during business.

#include "scene/HXResturantScene.h"

#include "actors/HXActorSignals.h"
#include "actors/HXBaixing.h"
#include "actors/HXChuShi.h"
#include "actors/HXZhangGui.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "world/CookItem.h"
#include "world/HXCaiYao.h"
#include "world/HXJob.h"
#include "world/HXStaticItem.h"
#include "world/HXWorldHost.h"
#include "world/HXRule.h"


namespace {
// The cook time goes through HXRule::paced with the turbo flag before use, while the throw time is
// handed over as it stands.
constexpr float kPlayerCookSeconds = 7.0f, kPlayerThrowSeconds = 2.0f;

void customerHasLeft() { HXActorSignals::alert(UTLanguage::getLocalizedString("顾客已不辞而别")); }
} // namespace

// ---------------------------------------------------------------- queries

template <class T> std::vector<T*> HXResturantScene::workingStaffOf(eEmployeeType type) const {
    // Matches on typeToday, so the day's post decides who is listed. The dynamic_cast drops an
    // employee with no character on the map or with one of another class, so callers get no null
    // entries.
    std::vector<T*> staff;
    for (const auto& vo : gameData_->getEmployees()) {
        if (vo->typeToday != type || vo->isHired) continue;
        if (auto* character = dynamic_cast<T*>(getEmployee(vo->id))) staff.push_back(character);
    }
    return staff;
}

// Takes the first unlocked seat whose record is paired. Pairing is redone on leaving furnishing
// mode, so a seat left without a pair there is passed over here. Null means no seat is free.
HXStaticItem* HXResturantScene::getAvailableSeat() const {
    for (const auto& [id, piece] : staticItems_)
        if (piece->getType() == eStaticItemType::Seat && !piece->isLocked() && piece->getRecord()->paired) return piece.get();
    return nullptr;
}

// Picks the visible cashier with the lowest busy level. The comparison is strict, so a tie keeps
// the earlier one: levels 2, 1, 1 give the second cashier. Null if none is visible.
HXZhangGui* HXResturantScene::getZhangGui() const {
    HXZhangGui* best = nullptr;
    for (HXZhangGui* cashier : workingStaffOf<HXZhangGui>(eEmployeeType::ZhangGui))
        if (cashier->isVisible() && (!best || cashier->getZhangGuiBusyLevel() < best->getZhangGuiBusyLevel())) best = cashier;
    return best;
}

HXChuShi* HXResturantScene::getNeedDeliverChuShi() const {
    for (HXChuShi* chef : workingStaffOf<HXChuShi>(eEmployeeType::ChuShi))
        if (chef->needDeliver()) return chef;
    return nullptr;
}

HXBaixing* HXResturantScene::getNeedOrderClient() const {
    for (const auto& baixing : baixings_)
        if (baixing->isClientAndWaitOrder()) return baixing.get();
    return nullptr;
}

// Finds a stove whose finished dish still needs carrying. A locked stove is skipped, and so is one
// whose delivery is already claimed, so that two carriers do not set out for one dish.
HXStaticItem* HXResturantScene::getNeedDeliverChuFang() const {
    for (const HXStaticItemVO* record : gameData_->getChufangItems()) {
        HXStaticItem* stove = getStaticItem(record->id);
        if (!stove || stove->isLocked() || stove->isDeliveryClaimed()) continue;
        if (HXCaiYao* dish = stove->getCaiYao(); dish && dish->isCooked()) return stove;
    }
    return nullptr;
}

// Looks at the lock alone, not at whether a dish stands on the stove.
HXStaticItem* HXResturantScene::getAvailableChufang() const {
    for (const HXStaticItemVO* record : gameData_->getChufangItems())
        if (HXStaticItem* stove = getStaticItem(record->id); stove && !stove->isLocked()) return stove;
    return nullptr;
}

HXStaticItem* HXResturantScene::getAvailableGuitai() const {
    for (const HXStaticItemVO* record : gameData_->getGuitaiItems())
        if (HXStaticItem* counter = getStaticItem(record->id); counter && !counter->isLocked()) return counter;
    return nullptr;
}

// Builds the list afresh from the customers' own status and counter and changes nothing, so
// repeated calls agree until a customer changes. The order is that of baixings_, and the pointers
// are not owning.
std::vector<HXBaixing*> HXResturantScene::takePlayerCheckoutQueue(HXStaticItem* counter) const {
    std::vector<HXBaixing*> waiting;
    for (const auto& baixing : baixings_)
        if (baixing->getStatus() == HXBaixing::kPaying && baixing->getPlayerGuitai() == counter) waiting.push_back(baixing.get());
    return waiting;
}

// ---------------------------------------------------------------- dishes

pel::Ptr<HXCaiYao> HXResturantScene::addCaiYao(int pictureId, HXPeople* chef) {
    return placeCaiYao(HXCaiYao::create(pictureId, chef));
}

pel::Ptr<HXCaiYao> HXResturantScene::addCaiYao(int pictureId, HXStaticItem* stove) {
    return placeCaiYao(HXCaiYao::create(pictureId, stove));
}

// Both addCaiYao overloads end here, so a dish enters the list and the world layer together. The
// list's reference keeps it alive after a stove or chef lets go of it, until removeCaiYao. A
// failed creation gives null and adds nothing.
pel::Ptr<HXCaiYao> HXResturantScene::placeCaiYao(pel::Ptr<HXCaiYao> dish) {
    if (!dish) return nullptr;
    caiYaos_.push_back(dish);
    worldLayer_->addWorldObj(dish);
    return dish;
}

void HXResturantScene::removeCaiYao(HXCaiYao* dish) {
    // The reference taken out of the list keeps the dish alive while it is detached and handed to
    // bury. If the list gives nothing back, the call has no effect.
    pel::Ptr<HXCaiYao> ending = takeOut(caiYaos_, dish);
    if (!ending) return;
    ending->removeFromParent();
    bury(std::move(ending));
}

// ---------------------------------------------------------------- the player's taps

void HXResturantScene::onClick(pel::Vec2 p) {
    // The first hit ends the tap, in the order customers, stoves, counters: a customer standing in
    // front of a stove gets the tap instead of the stove.
    if (!gameData_->getIsYingye()) return;
    for (const auto& baixing : baixings_) {
        if (baixing->isClientAndWillEnter() && baixing->hitTest(p)) {
            baixing->clickResponse();
            baixing->cStatusGoEnter();
            return;
        }
        if (baixing->isClientAndWaitOrder() && baixing->hitTest(p)) {
            baixing->clickResponse();
            // No job is queued when ordering gives no dish, yet the tap is still used up. The job
            // carries the customer along, which is how playerDeliverStart later knows whom to
            // serve.
            if (CaiYaoVO* dish = baixing->ordering(HXBaixing::kPlayerSkill))
                HXWorldHost::get().cookQueue().push_back(std::make_shared<CookItem>(dish, baixing.get()));
            // During the first-client guide the square leads from step to step: a stove now,
            // hidden once cooking starts, the same stove when the dish is done, then the counter
            // for paying.
            if (HXSceneStoryHost::get().isShowingFirstClient())
                if (HXStaticItem* stove = getAvailableChufang()) showGuideFrame(stove->getHitArea());
            return;
        }
    }
    for (const HXStaticItemVO* record : gameData_->getChufangItems()) {
        HXStaticItem* stove = getStaticItem(record->id);
        if (!stove || !stove->getHitArea().containsPoint(p)) continue;
        // A stove with a chef at it serves only to collect his finished dish. If he has none ready
        // the search goes on, so the player cannot start a job on his stove.
        if (auto* chef = dynamic_cast<HXChuShi*>(stove->sitPeople())) {
            if (!chef->needDeliver()) continue;
            playerDeliverStart(chef);
            stove->clickResponse();
            return;
        }
        HXCaiYao* dish = stove->getCaiYao();
        if (!dish) {
            // An empty stove takes the next job from the queue. If startCookItem refuses it,
            // nothing is placed on the stove and only the click response follows.
            std::shared_ptr<CookItem> job = HXJob::getInstance().fetchACookItem();
            if (!job) {
                HXActorSignals::alert(UTLanguage::getLocalizedString("提示没有要做的菜"));
            } else if (HXJob::getInstance().startCookItem(job.get())) {
                // The dish must be on the stove before the timer ends, because playerCookFinish
                // reads it from there and returns early without one.
                stove->setCaiYao(addCaiYao(job->getCaiYao()->shicai, stove));
                stove->setPlayerCookItem(std::move(job));
                stove->playerCook(HXRule::paced(kPlayerCookSeconds, gameData_->isTurbo()));
                hideGuideFrame();
            }
        } else if (!dish->isCooked()) {
            HXActorSignals::alert(UTLanguage::getLocalizedString("提示有菜正在做"));
        } else if (!stove->isDeliveryClaimed()) {
            playerDeliverStart(stove);
        }
        stove->clickResponse();
        return;
    }
    for (const HXStaticItemVO* record : gameData_->getGuitaiItems()) {
        HXStaticItem* counter = getStaticItem(record->id);
        // A locked counter does not use up the tap; the loop goes on to the next one.
        if (!counter || counter->isLocked() || !counter->getHitArea().containsPoint(p)) continue;
        counter->clickResponse();
        if (counter->hasClientForPlayerToJieZhang()) {
            if (counter->isPlayerJieZhangLock()) HXActorSignals::alert(UTLanguage::getLocalizedString("提示有顾客正在结账"));
            else {
                counter->playerJieZhang();
                if (HXSceneStoryHost::get().isShowingFirstClient()) {
                    hideGuideFrame();
                    // The guide's closing step waits for a delay after the payment is started
                    // instead of running within the tap.
                    scheduleOnce(kFirstClientKey, HXSceneStoryHost::kFirstClientFinishDelay, [this](float) { onFirstClientFinish(); });
                }
            }
        }
        return;
    }
}

void HXResturantScene::playerDeliverStart(HXStaticItem* stove) {
    // Dish and customer are read before the stove is cleared, since both are reached through it.
    // The customer is held by an owning pointer so that dropping the job cannot end them before
    // throwDish is done.
    HXCaiYao* dish = stove->getCaiYao();
    pel::Ptr<HXPeople> customer = stove->getPlayerCookItem() ? stove->getPlayerCookItem()->getCustomer() : nullptr;
    stove->setCaiYao(nullptr);
    stove->setPlayerCookItem(nullptr);
    throwDish(dish, customer.get());
    hideGuideFrame();
}

void HXResturantScene::playerDeliverStart(HXChuShi* chef) {
    HXCaiYao* dish = chef->getCaiYao();
    chef->setCaiYao(nullptr);
    pel::Ptr<HXPeople> customer = chef->deliver();
    throwDish(dish, customer.get());
}

// Sends the dish flying only to a customer still waiting for food. A null customer, one of another
// class or one in another state gets the alert, and the dish is removed so that it does not stay
// on the map.
void HXResturantScene::throwDish(HXCaiYao* dish, HXPeople* customer) {
    if (!dish) return;
    auto* waiting = dynamic_cast<HXBaixing*>(customer);
    if (waiting && waiting->isClientAndWaitFood()) {
        dish->playerPutOnTable(waiting, kPlayerThrowSeconds);
        return;
    }
    customerHasLeft();
    removeCaiYao(dish);
}

void HXResturantScene::playerDeliverFinish(HXCaiYao* dish, HXBaixing* customer) {
    if (!dish) return;
    // The same check as in throwDish is made again, because the customer may have stopped waiting
    // while the dish was in the air.
    if (customer && customer->isClientAndWaitFood()) {
        customer->shangcai(HXBaixing::kPlayerSkill, 0);
        customer->setCaiYao(pel::ptrOf(dish));
        // Served by hand counts as served by a waiter would; no waiter goes with it.
        notify::post(notify::N_XIAOER_DELIVERED);
        return;
    }
    customerHasLeft();
    removeCaiYao(dish);
}

// Marks the dish on the stove as done, after which a tap there can deliver it instead of reporting
// that it is still cooking. A null or empty stove is ignored.
void HXResturantScene::playerCookFinish(HXStaticItem* stove) {
    HXCaiYao* dish = stove ? stove->getCaiYao() : nullptr;
    if (!dish) return;
    HXResUtil::playSfx("cooked.mp3");
    dish->finishCook();
    if (HXSceneStoryHost::get().isShowingFirstClient()) showGuideFrame(stove->getHitArea());
}

void HXResturantScene::playerNeedJieZhang(HXStaticItem* counter) {
    if (counter) showGuideFrame(counter->getHitArea());
}

void HXResturantScene::showGuideFrame(pel::Rect area) {
    if (overlay_) overlay_->showGuideSquare(area, UTLanguage::getLocalizedString("点击我"));
}

void HXResturantScene::hideGuideFrame() {
    if (overlay_) overlay_->hideGuideSquare();
}
