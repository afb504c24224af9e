// The restaurant's service queries, its dish list, the player's taps during business, the guide's
// first customer and the story visitors.

#include "model/HXRestaurant.h"

#include "actors/HXActorSignals.h"
#include "actors/HXBaixing.h"
#include "actors/HXChuShi.h"
#include "actors/HXZhangGui.h"
#include "model/HXRestaurantStoryHost.h"
#include "model/HXRestaurantView.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "state/HXGameData.h"
#include "world/CookItem.h"
#include "world/HXCaiYao.h"
#include "world/HXJob.h"
#include "world/HXStaticItem.h"
#include "engine/Random.h"
#include "world/HXRule.h"

namespace {
constexpr int kFirstClientNaixin = 60;
// Limits the search for a seat with place 1, so that getRandomAvaiPos ends even when no seat has
// it.
constexpr int kSeatDraws = 5;
constexpr float kPlayerCookSeconds = 7.0f, kPlayerThrowSeconds = 2.0f;

void customerHasLeft() { HXActorSignals::alert(UTLanguage::getLocalizedString("顾客已不辞而别")); }
} // namespace

// ---------------------------------------------------------------- queries

template <class T> std::vector<T*> HXRestaurant::workingStaffOf(eEmployeeType type) const {
    // Goes by today's job, not the permanent one, and passes over records marked isHired. The cast
    // also drops employees with no character on the map and characters of another class. The
    // pointers are borrowed and follow the order of the employee list.
    std::vector<T*> staff;
    for (const auto& vo : gameData_.getEmployees()) {
        if (vo->typeToday != type || vo->isHired) continue;
        if (auto* character = dynamic_cast<T*>(getEmployee(vo->id))) staff.push_back(character);
    }
    return staff;
}

HXStaticItem* HXRestaurant::getAvailableSeat() const {
    // A seat must be unlocked and paired; the first one in the map's order wins.
    for (const auto& [id, piece] : staticItems_)
        if (piece->getType() == eStaticItemType::Seat && !piece->isLocked() && piece->getRecord()->paired) return piece.get();
    return nullptr;
}

HXZhangGui* HXRestaurant::getZhangGui() const {
    HXZhangGui* best = nullptr;
    // The strict comparison keeps the earlier cashier on a tie: busy levels 2, 1, 1 give the
    // second one. With no visible cashier the result is null.
    for (HXZhangGui* cashier : workingStaffOf<HXZhangGui>(eEmployeeType::ZhangGui))
        if (cashier->isVisible() && (!best || cashier->getZhangGuiBusyLevel() < best->getZhangGuiBusyLevel())) best = cashier;
    return best;
}

HXChuShi* HXRestaurant::getNeedDeliverChuShi() const {
    for (HXChuShi* chef : workingStaffOf<HXChuShi>(eEmployeeType::ChuShi))
        if (chef->needDeliver()) return chef;
    return nullptr;
}

HXBaixing* HXRestaurant::getNeedOrderClient() const {
    for (const auto& baixing : baixings_)
        if (baixing->isClientAndWaitOrder()) return baixing.get();
    return nullptr;
}

HXStaticItem* HXRestaurant::getNeedDeliverChuFang() const {
    for (const HXStaticItemVO* record : gameData_.getChufangItems()) {
        HXStaticItem* stove = getStaticItem(record->id);
        // A claimed dish already has someone coming for it, so offering the stove again would send
        // two for one dish.
        if (!stove || stove->isLocked() || stove->isDeliveryClaimed()) continue;
        if (HXCaiYao* dish = stove->getCaiYao(); dish && dish->isCooked()) return stove;
    }
    return nullptr;
}

HXStaticItem* HXRestaurant::getAvailableChufang() const {
    for (const HXStaticItemVO* record : gameData_.getChufangItems())
        if (HXStaticItem* stove = getStaticItem(record->id); stove && !stove->isLocked()) return stove;
    return nullptr;
}

HXStaticItem* HXRestaurant::getAvailableGuitai() const {
    for (const HXStaticItemVO* record : gameData_.getGuitaiItems())
        if (HXStaticItem* counter = getStaticItem(record->id); counter && !counter->isLocked()) return counter;
    return nullptr;
}

// Lists the customers paying at this counter in the order of baixings_. The pointers are borrowed
// and must not be kept beyond the customers' stay in that list.
std::vector<HXBaixing*> HXRestaurant::takePlayerCheckoutQueue(HXStaticItem* counter) const {
    std::vector<HXBaixing*> waiting;
    for (const auto& baixing : baixings_)
        if (baixing->getStatus() == HXBaixing::kPaying && baixing->getPlayerGuitai() == counter) waiting.push_back(baixing.get());
    return waiting;
}

// ---------------------------------------------------------------- dishes

pel::Ptr<HXCaiYao> HXRestaurant::addCaiYao(int pictureId, HXPeople* chef) {
    return placeCaiYao(HXCaiYao::create(pictureId, chef));
}

pel::Ptr<HXCaiYao> HXRestaurant::addCaiYao(int pictureId, HXStaticItem* stove) {
    return placeCaiYao(HXCaiYao::create(pictureId, stove));
}

// The dish is held by caiYaos_ from here on, which is why stoves, chefs and the delivery code can
// pass it around as a plain pointer until removeCaiYao. A dish that could not be created is not
// registered at all.
pel::Ptr<HXCaiYao> HXRestaurant::placeCaiYao(pel::Ptr<HXCaiYao> dish) {
    if (!dish) return nullptr;
    caiYaos_.push_back(dish);
    view_->place(dish);
    return dish;
}

void HXRestaurant::removeCaiYao(HXCaiYao* dish) {
    pel::Ptr<HXCaiYao> ending = takeOut(caiYaos_, dish);
    // A dish that is no longer in the list ends here, so a repeated removal does nothing.
    if (!ending) return;
    ending->removeFromParent();
    bury(std::move(ending));
}

// ---------------------------------------------------------------- the player's taps

void HXRestaurant::onClick(pel::Vec2 p) {
    // Taps count during business only. Customers are tested first, then stoves, then counters, and
    // the first one that accepts the tap ends the search, so a customer standing in front of a
    // stove gets it.
    if (!gameData_.getIsYingye()) return;
    for (const auto& baixing : baixings_) {
        if (baixing->isClientAndWillEnter() && baixing->hitTest(p)) {
            baixing->clickResponse();
            baixing->cStatusGoEnter();
            return;
        }
        if (baixing->isClientAndWaitOrder() && baixing->hitTest(p)) {
            baixing->clickResponse();
            // An order can come back empty. Nothing is queued then, but the tap is still used up
            // by this customer.
            if (CaiYaoVO* dish = baixing->ordering(HXBaixing::kPlayerSkill))
                cookQueue().push(dish, baixing.get());
            if (storyHost_->isShowingFirstClient())
                if (HXStaticItem* stove = getAvailableChufang()) showGuideFrame(stove->getHitArea());
            return;
        }
    }
    for (const HXStaticItemVO* record : gameData_.getChufangItems()) {
        HXStaticItem* stove = getStaticItem(record->id);
        if (!stove || !stove->getHitArea().containsPoint(p)) continue;
        if (auto* chef = dynamic_cast<HXChuShi*>(stove->sitPeople())) {
            // A chef at work with nothing to hand over does not take the tap; the search goes on
            // to the next stoves and the counters.
            if (!chef->needDeliver()) continue;
            playerDeliverStart(chef);
            stove->clickResponse();
            return;
        }
        HXCaiYao* dish = stove->getCaiYao();
        if (!dish) {
            std::shared_ptr<CookItem> job = cookQueue().claim();
            if (!job) {
                HXActorSignals::alert(UTLanguage::getLocalizedString("提示没有要做的菜"));
            } else if (HXWorldHost::job().startCookItem(job.get())) {
                // The dish is read from the job before the next line moves the job into the stove;
                // after that move the local pointer is empty. The cooking time starts last, when
                // the stove holds both dish and job.
                stove->setCaiYao(addCaiYao(job->getCaiYao()->shicai, stove));
                stove->setPlayerCookItem(std::move(job));
                stove->playerCook(HXRule::paced(kPlayerCookSeconds, gameData_.isTurbo()));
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
    for (const HXStaticItemVO* record : gameData_.getGuitaiItems()) {
        HXStaticItem* counter = getStaticItem(record->id);
        if (!counter || counter->isLocked() || !counter->getHitArea().containsPoint(p)) continue;
        counter->clickResponse();
        if (counter->hasClientForPlayerToJieZhang()) {
            if (counter->isPlayerJieZhangLock()) HXActorSignals::alert(UTLanguage::getLocalizedString("提示有顾客正在结账"));
            else {
                counter->playerJieZhang();
                if (storyHost_->isShowingFirstClient()) {
                    hideGuideFrame();
                    // The guide's closing phrase waits 3.5 seconds after the checkout. The timer
                    // has a key so that finishServedFirstClient can bring it forward and
                    // endStoryAndGuideTalk can cancel it.
                    scheduleOnce(kFirstClientKey, HXRestaurantStoryHost::kFirstClientFinishDelay, [this](float) { onFirstClientFinish(); });
                }
            }
        }
        return;
    }
}

void HXRestaurant::playerDeliverStart(HXStaticItem* stove) {
    HXCaiYao* dish = stove->getCaiYao();
    // The customer is held by a counted pointer before the cook item is let go, since the item may
    // own the last reference to him. The stove is emptied before the throw and can take the next
    // dish while this one is in the air.
    pel::Ptr<HXPeople> customer = stove->getPlayerCookItem() ? stove->getPlayerCookItem()->getCustomer() : nullptr;
    stove->setCaiYao(nullptr);
    stove->setPlayerCookItem(nullptr);
    throwDish(dish, customer.get());
    hideGuideFrame();
}

void HXRestaurant::playerDeliverStart(HXChuShi* chef) {
    HXCaiYao* dish = chef->getCaiYao();
    chef->setCaiYao(nullptr);
    // The dish was read first, because the chef's hold on it is cleared before deliver() hands
    // over the customer.
    pel::Ptr<HXPeople> customer = chef->deliver();
    throwDish(dish, customer.get());
}

void HXRestaurant::throwDish(HXCaiYao* dish, HXPeople* customer) {
    if (!dish) return;
    auto* waiting = dynamic_cast<HXBaixing*>(customer);
    // A missing customer, one who is not an HXBaixing and one who no longer waits for food all end
    // the same way: the player is told and the dish is removed.
    if (waiting && waiting->isClientAndWaitFood()) {
        dish->playerPutOnTable(waiting, kPlayerThrowSeconds);
        return;
    }
    customerHasLeft();
    removeCaiYao(dish);
}

void HXRestaurant::playerDeliverFinish(HXCaiYao* dish, HXBaixing* customer) {
    if (!dish) return;
    // The same test as in throwDish is made again: the throw takes time, and the customer's state
    // may have changed since it began.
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

void HXRestaurant::playerCookFinish(HXStaticItem* stove) {
    HXCaiYao* dish = stove ? stove->getCaiYao() : nullptr;
    // No stove or an empty one ends quietly, without the sound or the guide's frame.
    if (!dish) return;
    HXResUtil::playSfx("cooked.mp3");
    dish->finishCook();
    if (storyHost_->isShowingFirstClient()) showGuideFrame(stove->getHitArea());
}

void HXRestaurant::playerNeedJieZhang(HXStaticItem* counter) {
    if (counter) showGuideFrame(counter->getHitArea());
}

void HXRestaurant::showGuideFrame(pel::Rect area) {
    view_->showGuideFrame(area);
}

void HXRestaurant::hideGuideFrame() {
    view_->hideGuideFrame();
}

void HXRestaurant::firstClientWillEnter() { storyHost_->firstClientWillEnter(); }

int HXRestaurant::activeZaYiCount() const { return gameData_.getStaffSummary().activeZaYiCount; }

CaiYaoVO* HXRestaurant::getRandomCaiYao() { return gameData_.getRandomCaiYao(); }

void HXRestaurant::saveDayTime() { gameData_.saveDayTime(); }

// ---------------------------------------------------------------- the world's host

bool HXRestaurant::isTurbo() const { return gameData_.isTurbo(); }

ShiCaiVO* HXRestaurant::findShiCai(int id) { return gameData_.getShiCai(id); }

void HXRestaurant::useShiCai(ShiCaiVO& shicai, int count) { gameData_.useShiCai(shicai.id, count); }

void HXRestaurant::playerDeliverFinish(HXCaiYao* dish, HXPeople* customer) {
    // The cast selects the HXBaixing overload, so this does not call itself. A customer of another
    // class becomes null, and the dish is then removed with the alert.
    playerDeliverFinish(dish, dynamic_cast<HXBaixing*>(customer));
}

// ---------------------------------------------------------------- story visitors

pel::Vec2 HXRestaurant::getRandomAvaiPos() const {
    const std::vector<HXStaticItemVO*>& seats = gameData_.getSeatItems();
    if (seats.empty()) return HXRule::getDoorPos(); // nowhere to sit: the visitor looks in at the door
    const HXStaticItemVO* seat = nullptr;
    // Stops at the first seat with place 1; after five misses the last seat drawn is used whatever
    // its place. If half the seats have place 1, all five draws miss about once in 32 times.
    for (int draw = 0; draw < kSeatDraws; ++draw) {
        seat = seats[static_cast<std::size_t>(pel::Random::shared().uniformInt(0, static_cast<int>(seats.size()) - 1))];
        if (seat->place == 1) break;
    }
    return {seat->x, seat->y};
}

void HXRestaurant::addJuqingNpc(const pel::Ptr<HXPeople>& npc) {
    if (!npc) return;
    juqingNpcs_.push_back(npc);
    view_->place(npc);
}

void HXRestaurant::removeJuqingNpc(HXPeople* npc) {
    pel::Ptr<HXPeople> ending = takeOut(juqingNpcs_, npc);
    if (!ending) return;
    ending->removeFromParent();
    bury(std::move(ending));
}

void HXRestaurant::removeAllJuqingNpcs() {
    // Each visitor is buried as a copy of the pointer and the list is emptied afterwards, so
    // nothing is erased while the loop walks over it.
    for (const auto& npc : juqingNpcs_) {
        npc->removeFromParent();
        bury(npc);
    }
    juqingNpcs_.clear();
}

void HXRestaurant::finishServedFirstClient() {
    // Acts only while the delay after the guided checkout is still running: the timer is dropped
    // first, then its work is done at once, so the phrase cannot be finished a second time by the
    // timer.
    if (!isScheduled(kFirstClientKey)) return;
    unschedule(kFirstClientKey);
    onFirstClientFinish();
}

void HXRestaurant::endStoryAndGuideTalk() {
    // The timer goes before the talk is ended; otherwise it could still fire and report the first
    // customer to a guide that has already stopped.
    unschedule(kFirstClientKey);
    storyHost_->forceFinish();
}

// ---------------------------------------------------------------- the guide's first customer

void HXRestaurant::shuaFirstClient() {
    pel::Ptr<HXBaixing> client = HXBaixing::create(*this, false);
    if (!client) return;
    // The guided mark and the patience of 60 are set before the customer joins the restaurant, so
    // he is not seen there as an ordinary one.
    client->setGuided(true);
    client->setNaixin(kFirstClientNaixin);
    addBaixing(client);
}

void HXRestaurant::onFirstClientFinish() { storyHost_->finishFirstClient(); }
