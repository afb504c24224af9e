/*
 * Plays the game by itself, one act() per frame followed by one director step. The listeners
 * mostly set flags and counters, such as a day ready to open or a token dropped, which a later
 * act() picks up. An open line takes the whole frame; otherwise come the guide's requests, the
 * tokens and then either the morning's preparation or a tap. The end of a day is handled at once
 * in its listener, which reports the day and moves finishedDays_ on, the count play() waits for.
 * attach() must come before the first frame, because the frame code uses gd_ and scene_ unchecked.
 */
#include "autoplay/HXAutoPlayer.h"

#include "actors/HXBaixing.h"
#include "actors/HXChuShi.h"
#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "progress/HXNewbeGuide.h"
#include "model/HXRestaurant.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"
#include "world/HXCaiYao.h"
#include "world/HXStaticItem.h"
#include "world/HXWorldHost.h"

#include "engine/Director.h"

#include <algorithm>

namespace {

constexpr eEmployeeType kJobs[] = {eEmployeeType::ChuShi, eEmployeeType::XiaoEr, eEmployeeType::ZhangGui, eEmployeeType::ZaYi};
// Stock under 50 is topped up towards 150: with 49 left up to 101 are bought, with 50 none.
constexpr int kLowStock = 50, kFullStock = 150;


pel::Vec2 middle(const pel::Rect& r) { return {r.midX(), r.midY()}; }

} // namespace

int HXAutoPlayer::keySkill(eEmployeeType job, const HXEmployeeVO& vo) {
    switch (job) {
    case eEmployeeType::ChuShi: return vo.chuyi;
    case eEmployeeType::XiaoEr: return vo.minjie;
    case eEmployeeType::ZhangGui: return vo.jisuan;
    case eEmployeeType::ZaYi: return vo.meili;
    }
    // Reached by a job value that none of the cases names.
    return 0;
}

HXAutoPlayer::HXAutoPlayer(Report report) : report_(std::move(report)) {
    pel::EventDispatcher& events = pel::Director::get().events();
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_TODAY_CHANGED, this, &HXAutoPlayer::onDayEnded));
    subscriptions_.push_back(events.listen(notify::N_BAIXING_LEAVE, this, &HXAutoPlayer::onGuestLeft));
    subscriptions_.push_back(events.listen(notify::N_BAIXING_RUNAWAY, this, &HXAutoPlayer::onGuestRanAway));
    subscriptions_.push_back(events.listen(notify::N_GAMEDATA_CELUE_STARTED, this, &HXAutoPlayer::onDayPrepared));
    subscriptions_.push_back(events.listen(notify::N_BAIXING_DROP_RENQI, this, &HXAutoPlayer::onTokenDropped));
}

void HXAutoPlayer::onDayEnded(const pel::EventData&) {
    if (!gd_) return; // not attached to a game yet: no day of this player's
    // The event comes after the date has moved on, so when getToday() gives 6 the day to report is
    // 5.
    const int ended = gd_->getToday() - 1;
    if (const HXHistoryVO* day = gd_->getStats(ended)) report_(dayLine(*day, gd_->getCash(), gd_->getRenQi(), gd_->getLevel()));
    // One last look tagged with the ended day, before the next call drains that day's events into
    // the report.
    story_.observe(ended);
    for (const std::string& line : story_.takeEventLines(ended)) report_(line);
    ++finishedDays_;
    closeDayOfGuests();
}

void HXAutoPlayer::onGuestLeft(const pel::EventData& event) { countGuest(event.asInt()); }
void HXAutoPlayer::onGuestRanAway(const pel::EventData&) { countGuest(std::nullopt); }
// Only raises a flag, so the preparation runs from act() and not in the middle of the event's
// dispatch.
void HXAutoPlayer::onDayPrepared(const pel::EventData&) { readyToOpen_ = true; }
void HXAutoPlayer::onTokenDropped(const pel::EventData&) { ++tokens_; }

std::string HXAutoPlayer::dayLine(const HXHistoryVO& day, int cash, int renqi, int level) {
    return UTLanguage::fill("day %d: cash %d, popularity %d, level %d, customers %d, served %d, ran away %d, income %d, "
                            "expenses %d, wages %d",
                            {day.id, cash, renqi, level, day.clientCount, day.deliveredClientCount, day.runAwayClientCount,
                             day.shouru, day.zhichu, day.gongzi});
}

// `days` counts from the construction of the player, not from this call: play(2) followed by
// play(3) plays one more day.
bool HXAutoPlayer::play(int days) {
    pel::Director& director = pel::Director::get();
    const long limit = static_cast<long>(kSecondsPerDayLimit / pel::Director::kFrameInterval);
    long framesThisDay = 0;
    int lastFinished = finishedDays_;
    while (finishedDays_ < days) {
        if (finishedDays_ != lastFinished) {
            lastFinished = finishedDays_;
            framesThisDay = 0;
        }
        // Counts before comparing, so exactly `limit` frames may pass within one day; the next one
        // gives up.
        if (++framesThisDay > limit) return false;
        playFrame();
        director.step(pel::Director::kFrameInterval);
    }
    return true;
}

// Observes first, so that what the last step changed is noted before this frame's answer can
// change it again.
void HXAutoPlayer::playFrame() {
    story_.observe(gd_->getToday());
    act();
}

void HXAutoPlayer::act() {
    ++frame_;
    // A line opened during the previous frame is answered now, before anything else.
    if (story_.answerOpenLine()) return;
    story_.doWhatTheGuideAsks();
    collectTokens();
    if (readyToOpen_) {
        readyToOpen_ = false;
        prepareDay();
        return;
    }
    // Taps on frames 6, 12, 18 and so on. Frames spent on a line count too, so a line answered on
    // frame 12 puts the next tap off to frame 18.
    if (gd_->getIsYingye() && frame_ % kTapEveryFrames == 0) tapWhereNobodyWorks();
}

void HXAutoPlayer::collectTokens() {
    // The overlay keeps the tokens until they are collected (the rest at the day's end); like a
    // player, the automatic one picks them up once six lie on the floor. Without an overlay they
    // count at once.
    if (HXSceneOverlay* overlay = scene_->getOverlay()) {
        if (overlay->getDropCount() >= kTokensPickedUpAt) overlay->pickupAllRenqi();
        // The listener counts tokens with an overlay as well; without this reset they would be
        // posted a second time if the overlay went away.
        tokens_ = 0;
    } else if (tokens_ > 0) {
        notify::post(notify::N_BAIXING_ADD_RENQI, tokens_);
        tokens_ = 0;
    }
}

// The order matters: strengthenStaff() skips jobs without staff and leaves them to the hiring
// after it, and restocking comes last so that reserve() already includes newcomers' wages. The day
// opens even when nothing is unlocked yet.
void HXAutoPlayer::prepareDay() {
    // The talent market, the grain shop and the workshop are in town, which the guide opens step by step.
    HXGameData* guide = gd_; // the unlock record
    if (guide->isUnlocked("gjp")) expandWhenAffordable();
    if (guide->isUnlocked("rcsc")) {
        strengthenStaff();
        hireForMissingJobs();
    }
    if (guide->isUnlocked("lh")) restockShiCai();
    scene_->restaurant().startDay();
}

// Sums every employee record, fired or quitting ones included: wages of 30 and 50 keep back 160.
int HXAutoPlayer::reserve() const {
    int wages = 0;
    for (const auto& vo : gd_->getEmployees()) wages += vo->xinzi;
    return 2 * wages;
}

void HXAutoPlayer::hireForMissingJobs() {
    for (eEmployeeType job : kJobs) {
        const auto& staff = gd_->getEmployees();
        const bool filled = std::any_of(staff.begin(), staff.end(), [job](const auto& vo) {
            // Someone fired or about to quit does not fill the job, so a successor is sought while
            // they are still on the list.
            return vo->type == job && !vo->isFired && !vo->isQuiting;
        });
        if (filled) continue;
        HXEmployeeVO* best = nullptr;
        for (const auto& candidate : gd_->getTodayRencais()) {
            // Cash must exceed three of the candidate's wages plus the reserve: a wage of 40 and a
            // reserve of 160 need at least 281. Among equal skills the first candidate stays.
            if (candidate->type != job || candidate->xinzi * 3 + reserve() >= gd_->getCash()) continue;
            if (!best || keySkill(job, *candidate) > keySkill(job, *best)) best = candidate.get();
        }
        if (best) gd_->recruitInstantEmployee(best);
    }
}

void HXAutoPlayer::restockShiCai() {
    for (const auto& [shicaiId, dish] : gd_->getActiveCaiYaoMap()) {
        ShiCaiVO* shicai = gd_->getShiCai(shicaiId);
        // The price check also keeps the division below from dividing by zero.
        if (!shicai || shicai->ownCount >= kLowStock || shicai->price <= 0) continue;
        // Negative when cash is below the reserve, which the count > 0 test then skips. With cash
        // 1000, reserve 160 and price 10, 84 are affordable; a stock of 20 wants 130, so 84 are
        // bought.
        const int affordable = (gd_->getCash() - reserve()) / shicai->price;
        const int count = std::min(kFullStock - shicai->ownCount, affordable);
        if (count > 0) gd_->finishBuyShiCai(shicai, count);
    }
}

// Makes at most one tap per call, returning at the first place that needs one.
void HXAutoPlayer::tapWhereNobodyWorks() {
    const HXGameData::HXStaffSummary& staff = gd_->getStaffSummary();
    const bool waiters = staff.activeXiaoErCount > 0, handymen = staff.activeZaYiCount > 0;
    // Money first, then dishes that are done, then cooking, then orders, then the door.
    for (const HXStaticItemVO* record : gd_->getGuitaiItems()) {
        HXStaticItem* counter = scene_->restaurant().getStaticItem(record->id);
        if (counter && !counter->isLocked() && !counter->isPlayerJieZhangLock() && counter->hasClientForPlayerToJieZhang())
            return scene_->restaurant().onClick(middle(counter->getHitArea()));
    }
    for (const HXStaticItemVO* record : gd_->getChufangItems()) {
        HXStaticItem* stove = scene_->restaurant().getStaticItem(record->id);
        if (!stove) continue;
        auto* chef = dynamic_cast<HXChuShi*>(stove->sitPeople());
        HXCaiYao* dish = stove->getCaiYao();
        // A chef at the stove decides whether a dish is ready; without one, the dish must be
        // cooked and not yet claimed for delivery.
        const bool ready = chef ? chef->needDeliver() : dish && dish->isCooked() && !stove->isDeliveryClaimed();
        // Cooking needs an empty stove without a chef and an order in the queue; waiters on duty
        // make no difference to it.
        const bool cook = !chef && !dish && !scene_->restaurant().cookQueue().empty();
        if ((ready && !waiters) || cook) return scene_->restaurant().onClick(middle(stove->getHitArea()));
    }
    // One pass over the guests: the first in list order who matches either condition gets the tap.
    for (const auto& baixing : scene_->restaurant().getBaixings()) {
        if ((baixing->isClientAndWaitOrder() && !waiters) || (baixing->isClientAndWillEnter() && !handymen))
            return scene_->restaurant().onClick(middle(baixing->getGuideBoundingBox()));
    }
}
