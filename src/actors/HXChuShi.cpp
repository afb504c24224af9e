/*
 * Runs a cook's working day as a small state machine. At day start it takes a stove; then each
 * tick while it is free tries to claim a job from the kitchen's queue, and a one-shot timer, not
 * the tick, ends the cooking. The finished dish and its job stay with the chef until deliver is
 * called, which frees it for the next job.
 */
#include "actors/HXChuShi.h"

#include "actors/HXActorHost.h"
#include "actors/HXActorSignals.h"
#include "app/HXResUtil.h"
#include "world/CookItem.h"
#include "world/HXCaiYao.h"
#include "world/HXJob.h"
#include "world/HXStaticItem.h"
#include "world/HXWorldHost.h"
#include "world/HXRule.h"

void HXChuShi::validateAttr() {
    claimed_ = false;
    status_ = kFree;
    cookItem_.reset();
    setCaiYao(nullptr);
}

void HXChuShi::dailySpawn() {
    HXStaticItem* stove = host().getAvailableChufang();
    if (!takePlaceAt(stove)) return;
    // A dish the player left on this stove becomes the chef's.
    HXCaiYao* dish = stove->getCaiYao();
    // A dish already claimed for delivery stays on the stove, where the waiter is coming to
    // collect it.
    if (!stove->getPlayerCookItem() || !dish || stove->isDeliveryClaimed()) return;
    cookItem_ = stove->getPlayerCookItem();
    setCaiYao(pel::ptrOf(dish));
    stove->clearPlayerOptions();
    // An unfinished dish is completed at once instead of being given a new timer.
    if (!dish->isCooked()) onCookFinish();
    else status_ = kReady;
}

// Skill 50 gives 7.5 seconds and skill 100 gives 7.5 - 2.5 = 5, before turbo pacing.
float HXChuShi::cookingSeconds() const {
    const float seconds = 7.5f - 0.05f * static_cast<float>(record_->chuyi - 50);
    return HXRule::paced(seconds, host().world().isTurbo());
}

void HXChuShi::tick() {
    switch (status_) {
    case kFree: startCooking(); break;
    case kCooking: setAct(ePeopleAct::Cooking); break;
    default: setAct(ePeopleAct::Stop); break;
    }
}

void HXChuShi::startCooking() {
    setAct(ePeopleAct::Stop);
    HXWorldHost& kitchen = host().world();
    std::shared_ptr<CookItem> job = kitchen.cookQueue().claim();
    if (!job) return;
    // A job that can't start leaves cookItem_ empty and the chef free, so the next tick claims
    // again.
    if (!kitchen.job().startCookItem(job.get())) {
        HXActorSignals::emoji(this, "eNoShiCai", false, false);
        return;
    }
    cookItem_ = std::move(job);
    const CaiYaoVO* dish = cookItem_->getCaiYao();
    setCaiYao(host().addCaiYao(dish->shicai, static_cast<HXPeople*>(this)));
    HXActorSignals::log("%s开始烹饪[%s]", {getPeopleName(), dish->name});
    scheduleOnce(kCookKey, cookingSeconds(), [this](float) { onCookFinish(); });
    status_ = kCooking;
}

void HXChuShi::onCookFinish() {
    setAct(ePeopleAct::Stop);
    HXResUtil::playSfx("cooked.mp3");
    if (HXCaiYao* dish = getCaiYao()) dish->finishCook();
    pel::Ptr<HXPeople> customer = cookItem_ ? cookItem_->getCustomer() : nullptr;
    const std::string dishName = cookItem_ && cookItem_->getCaiYao() ? cookItem_->getCaiYao()->name : std::string();
    HXActorSignals::log("[%s]点的[%s]做好了！", {customer ? customer->getPeopleName() : std::string(), dishName});
    status_ = kReady;
}

pel::Ptr<HXPeople> HXChuShi::deliver() {
    pel::Ptr<HXPeople> customer = cookItem_ ? cookItem_->getCustomer() : nullptr;
    cookItem_.reset();
    status_ = kFree;
    claimed_ = false;
    return customer;
}

void HXChuShi::stopDriver() {
    // The cooking timer has its own key, so the base call alone would leave it running past the
    // end of the day.
    unschedule(kCookKey);
    HXEmployee::stopDriver();
}
