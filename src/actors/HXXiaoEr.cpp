/*
 * Drives a waiter through two errands: taking an order to the cook queue, or fetching a finished
 * dish and serving it. Control alternates between two entry points: onArrive ends each walk, while
 * tick picks the next errand and counts out the standing phases with counter_. Chef, stove and
 * customer are held weakly and may change or vanish during a walk, so the customer's state is
 * checked again on arrival, and a dish nobody waits for is removed.
 */
#include "actors/HXXiaoEr.h"

#include "actors/HXActorHost.h"
#include "actors/HXActorSignals.h"
#include "actors/HXBaixing.h"
#include "actors/HXChuShi.h"
#include "actors/HXReadyPos.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "engine/Director.h"
#include "world/CookItem.h"
#include "world/HXCaiYao.h"
#include "world/HXStaticItem.h"
#include "world/HXWorldHost.h"

void HXXiaoEr::validateAttr() {
    status_ = kFree;
    // Agility 30 gives 70 / 20 = 3 ticks and 90 gives 0. The counter is raised before it is
    // compared, so 0 and 1 both finish on the first tick.
    orderTicks_ = serveTicks_ = (100 - record_->minjie) / 20; // trunc(5 - 0.05 minjie), exactly
    setCaiYao(nullptr);
    counter_ = 0;
    forgetWork();
}

void HXXiaoEr::dailySpawn() { spawnAtReadyPos(host().readyPos().xiaoEr()); }

void HXXiaoEr::forgetWork() {
    customer_.reset();
    chef_.reset();
    stove_.reset();
    orderedDish_ = nullptr;
}

void HXXiaoEr::tick() {
    switch (status_) {
    case kFree: chooseTask(); break;
    case kOrdering:
        if (++counter_ < orderTicks_) break;
        // If the customer object is gone, the order is dropped without reaching the queue.
        if (pel::Ptr<HXBaixing> customer = customer_.lock()) {
            HXActorSignals::log("%s记下了顾客%s订的菜，并通知厨房", {getPeopleName(), customer->getPeopleName()});
            if (orderedDish_) host().world().cookQueue().push(orderedDish_, customer.get());
            customer->setClaimed(false);
        }
        forgetWork();
        status_ = kFree;
        break;
    case kCollecting:
        if (++counter_ < serveTicks_) break;
        counter_ = 0;
        collectDish();
        break;
    case kServing:
        if (++counter_ < serveTicks_) break;
        counter_ = 0;
        setAct(ePeopleAct::Stop);
        HXActorSignals::log("%s上菜完毕", {getPeopleName()});
        notify::post(notify::N_XIAOER_DELIVERED, pel::EventData::object<HXXiaoEr>(this));
        forgetWork();
        status_ = kFree;
        break;
    default: break;
    }
}

void HXXiaoEr::chooseTask() {
    setWalkingAct(ePeopleAct::Moving);
    const HXActorHost& host = this->host();
    // Finished dishes come before new orders, and a chef's dish before one on a stove. The claim
    // makes the chef's needDeliver false while this waiter is on its way.
    if (HXChuShi* chef = host.getNeedDeliverChuShi()) {
        chef->setClaimed(true);
        const pel::Vec2 spot = chef->getServPos();
        if (moveTo(spot)) {
            chef_ = pel::ptrOf(chef);
            status_ = kToCollect;
        }
        return;
    }
    if (HXStaticItem* stove = host.getNeedDeliverChuFang()) {
        stove->setDeliveryClaimed(true);
        const pel::Vec2 spot = stove->getPosBehindMe(1);
        if (moveTo(spot)) {
            stove_ = pel::ptrOf(stove);
            status_ = kToCollect;
        }
        return;
    }
    if (HXBaixing* customer = host.getNeedOrderClient()) {
        customer->setClaimed(true);
        const pel::Vec2 spot = customer->getServPos();
        if (moveTo(spot, 0, 1)) {
            customer_ = pel::ptrOf(customer);
            status_ = kToOrder;
            HXActorSignals::log("%s发现[%s]需要点餐,正在前往", {getPeopleName(), customer->getPeopleName()});
        }
    }
}

void HXXiaoEr::collectDish() {
    pel::Ptr<HXCaiYao> dish;
    pel::Ptr<HXPeople> customer;
    std::string cook;
    if (pel::Ptr<HXChuShi> chef = chef_.lock()) {
        // The local pointer takes hold of the dish before the chef lets go of it. deliver then
        // frees the chef for its next job, even if the customer turns out to be gone.
        if (HXCaiYao* held = chef->getCaiYao()) dish = pel::ptrOf(held);
        chef->setCaiYao(nullptr);
        customer = chef->deliver();
        cook = chef->getPeopleName();
    } else if (pel::Ptr<HXStaticItem> stove = stove_.lock()) {
        if (HXCaiYao* held = stove->getCaiYao()) dish = pel::ptrOf(held);
        if (stove->getPlayerCookItem()) customer = stove->getPlayerCookItem()->getCustomer();
        stove->setCaiYao(nullptr);
        stove->setPlayerCookItem(nullptr);
        stove->setDeliveryClaimed(false);
    }
    chef_.reset();
    stove_.reset();
    auto* waiting = dynamic_cast<HXBaixing*>(customer.get());
    // The customer may have run away while the dish was cooking. That case, a missing dish and a
    // failed moveTo all fall through to giveUpDish, which removes whatever dish the waiter holds.
    if (dish && waiting && waiting->isClientAndWaitFood()) {
        customer_ = pel::ptrOf(waiting);
        setCaiYao(dish);
        dish->startDeliverBy(this);
        setWalkingAct(ePeopleAct::Delivering);
        const pel::Vec2 spot = waiting->getServPos();
        if (moveTo(spot, 0, 1)) {
            status_ = kCarrying;
            return;
        }
    }
    setCaiYao(dish);
    giveUpDish(cook);
}

void HXXiaoEr::giveUpDish(const std::string& cook) {
    if (HXCaiYao* dish = getCaiYao()) host().removeCaiYao(dish);
    setCaiYao(nullptr);
    // The name is empty for a dish from a stove without a chef and when the customer is lost on
    // the way to the table, so the log then names no cook.
    if (cook.empty()) HXActorSignals::log("%s端了做好的菜,发现顾客已不辞而别", {getPeopleName()});
    else HXActorSignals::log("%s端上了%s做好的菜,发现顾客已不辞而别", {getPeopleName(), cook});
    forgetWork();
    setAct(ePeopleAct::Stop);
    status_ = kFree;
    HXActorSignals::emoji(this, "eXD", false, false);
}

void HXXiaoEr::onArrive() {
    HXEmployee::onArrive();
    switch (status_) {
    case kToOrder: {
        pel::Ptr<HXBaixing> customer = customer_.lock();
        if (!customer || customer->getStatus() != HXBaixing::kWaitOrder) {
            forgetWork();
            status_ = kFree;
            return;
        }
        HXActorSignals::log("%s正在询问[%s]想吃什么。顾客很高兴", {getPeopleName(), customer->getPeopleName()});
        // The waiter's agility serves as the skill here. A null result means that nothing is
        // queued when the ordering phase ends.
        orderedDish_ = customer->ordering(record_->minjie);
        counter_ = 0;
        const pel::Vec2 spot = customer->getServPos();
        setDirAct(directFaceTo(spot), ePeopleAct::Stop);
        status_ = kOrdering;
        break;
    }
    case kToCollect:
        // The waiter stands across the stove from the chef, or behind a stove without one, so
        // either direction turns it towards the stove.
        if (HXChuShi* chef = chef_.lock().get()) setDirAct(chef->getInverseDirection(), ePeopleAct::Delivering);
        else if (HXStaticItem* stove = stove_.lock().get()) setDirAct(stove->getDirection(), ePeopleAct::Delivering);
        counter_ = 0;
        status_ = kCollecting;
        break;
    case kCarrying: {
        pel::Ptr<HXBaixing> customer = customer_.lock();
        if (!customer || !customer->isClientAndWaitFood()) {
            giveUpDish("");
            return;
        }
        const pel::Vec2 spot = customer->getServPos();
        setDirAct(directFaceTo(spot), ePeopleAct::Delivering);
        customer->shangcai(record_->minjie, serveTicks_);
        counter_ = 0;
        HXActorSignals::log("%s正在为[%s]上菜。顾客很高兴", {getPeopleName(), customer->getPeopleName()});
        if (HXCaiYao* dish = getCaiYao()) {
            // The customer gets the dish before the waiter lets go of it. At the normal tick of
            // 0.5 seconds, 3 serving ticks give putOnTable 1.5 seconds.
            customer->setCaiYao(pel::ptrOf(dish));
            dish->putOnTable(customer.get(), static_cast<float>(serveTicks_) * 0.5f);
        }
        setCaiYao(nullptr);
        status_ = kServing;
        break;
    }
    default: break;
    }
}
