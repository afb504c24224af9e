/*
 * Walks a story's visitor in from the land edge, around the restaurant and out again. A stroll
 * alternates walks and pauses, each arrival or pause leading to the next step, until its game
 * minutes are used up and its code is posted to the story. leave() breaks that cycle and makes the
 * next arrival the last.
 */
#include "story/HXJuqingNpc.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "engine/Random.h"
#include "model/HXRestaurant.h"
#include "state/HXGameData.h"
#include "world/HXRule.h"


pel::Ptr<HXJuqingNpc> HXJuqingNpc::create(HXRestaurant& restaurant, int headId, int bodyId, const std::string& name) {
    auto npc = std::make_shared<HXJuqingNpc>();
    npc->restaurant_ = &restaurant;
    return npc->init(headId, bodyId, name) ? npc : nullptr;
}

bool HXJuqingNpc::init(int headId, int bodyId, const std::string& name) {
    peopleName = name;
    const pel::Vec2 edge = HXRule::getLandEdge(6);
    return initFromData(headId, bodyId, HXRule::getLandEdgeFacing(edge), edge.x, edge.y);
}

HXWorldHost& HXJuqingNpc::world() const { return *restaurant_; }

float HXJuqingNpc::moveDuration() { return HXGameData::getInstance()->isTurbo() ? stepDuration * (1 / HXRule::kTurboSpeedUp) : stepDuration; }

void HXJuqingNpc::moveAroundIn(int minutes, int code) {
    wandering = true;
    wanderCode = code;
    wanderMinutes = minutes;
    // Set before the first walk, as the end of the stroll is measured from here.
    wanderStartMinute = HXGameData::getInstance()->getMinutes();
    walkToRandomSpot(1);
}

void HXJuqingNpc::walkToRandomSpot(int near) {
    const pel::Vec2 spot = restaurant_->getRandomAvaiPos();
    // A spot that cannot be reached is a stroll that stands still a moment, so it still ends.
    if (!moveTo(spot, 0, near)) pauseThenContinue(1.0f);
}

void HXJuqingNpc::leave() {
    leaving = true;
    // Otherwise the arrival at the edge would count as a stroll stop and the visitor would never
    // be removed.
    wandering = false;
    unschedule(kPauseKey);
    moveTo(HXRule::getLandEdge(0));
}

void HXJuqingNpc::onArrive() {
    if (wandering) {
        pauseThenContinue(0.75f);
        return;
    }
    HXPeople::onArrive();
    // Kept last, since removal can release this visitor.
    if (leaving) restaurant_->removeJuqingNpc(this);
}

void HXJuqingNpc::pauseThenContinue(float seconds) {
    setDirection(getLeftDirection());
    const float wait = HXGameData::getInstance()->isTurbo() ? seconds * (1 / HXRule::kTurboSpeedUp) : seconds;
    scheduleOnce(kPauseKey, wait, [this](float) { continueMoveAround(); });
}

void HXJuqingNpc::continueMoveAround() {
    if (!wandering) return;
    // Checked between walks only: a stroll of 60 minutes begun at 720 ends at the first check from
    // 780 on, so it can overrun.
    if (HXGameData::getInstance()->getMinutes() - wanderStartMinute >= wanderMinutes) {
        setDirection(getLeftDirection());
        // Copied out and the fields cleared before posting, because a listener may start a new
        // stroll, which later clearing would wipe.
        const int code = wanderCode;
        wandering = false;
        wanderCode = wanderStartMinute = wanderMinutes = 0;
        // The story hears the end of the stroll and may send the visitor on at once.
        notify::post(notify::PEOPLE_MOVE_ARRIVE_TARGET, code);
        return;
    }
    const double r = pel::Random::shared().unitDouble();
    // About four times in ten the visitor lingers another second: 0.7 waits, 0.3 walks on.
    if (r > 0.6) pauseThenContinue(1.0f);
    else walkToRandomSpot(2);
}
