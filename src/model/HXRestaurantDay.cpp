// The restaurant's business day: spawning, the game clock and what holds it, opening, closing and
// the day change.

#include "model/HXRestaurant.h"

#include "actors/HXActorSignals.h"
#include "actors/HXBaixing.h"
#include "actors/HXEmployee.h"
#include "model/HXRestaurantStoryHost.h"
#include "model/HXRestaurantView.h"
#include "actors/HXReadyPos.h"
#include "app/Bridge.h"
#include "app/HXChatVO.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/UTLanguage.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "save/UTSaveGame.h"
#include "state/HXGameData.h"
#include "world/HXCaiYao.h"
#include "world/HXRule.h"
#include "world/HXStaticItem.h"

#include <algorithm>

namespace {
constexpr const char* kClockKey = "clock";
// Timers are known by these keys: setTurboMode asks whether a key is scheduled and schedules it
// again to change the pace.
constexpr const char* kClientKey = "shuaClientSchedule";
constexpr const char* kGuokeKey = "shuaGuokeSchedule";
constexpr int kLastSpawnMinute = HXGameData::kClosingMinute - 1;
constexpr int kStoryMinute = 180;
const char kGuideFrameHold = 0; // its address holds the time while the guide's frame shows

pel::EventDispatcher& events() { return pel::Director::get().events(); }

} // namespace

// ---------------------------------------------------------------- spawning

float HXRestaurant::clientInterval(int meiliSum, bool turbo) {
    // More meiliSum brings customers faster: 0 gives 13.44 seconds, 100 gives 10.20, and from 400
    // up the floor of 0.5 holds.
    const float normal = std::max(13.4412f - 0.0324f * static_cast<float>(meiliSum), 0.5f);
    return turbo ? normal * (1 / HXRule::kTurboSpeedUp) : normal;
}

float HXRestaurant::guokeInterval(bool turbo) { return turbo ? 0.72f : 3.6f; } // a fifth in turbo mode

int HXRestaurant::startingNaixin(int meiliSum) {
    // Zero has its own value and skips the formula. Otherwise a quarter of the sum plus 30, cut to
    // a whole number: 100 gives 32, and from 170 up it stays at 50.
    if (meiliSum == 0) return 22;
    return std::clamp(static_cast<int>(static_cast<float>(meiliSum + 30) * 0.25f), 20, 50);
}

void HXRestaurant::startOrRestartShuaBaixing() {
    // The interval is fixed here, when the timer is set. A change in the staff reaches it at the
    // next restart of spawning, whereas shuaClient reads the sum anew for each customer's
    // patience.
    const int meili = gameData_.getStaffSummary().zaYiMeiliSum;
    const bool turbo = gameData_.isTurbo();
    schedule(kClientKey, clientInterval(meili, turbo), [this](float) { shuaClient(); });
    schedule(kGuokeKey, guokeInterval(turbo), [this](float) { shuaGuoke(); });
}

void HXRestaurant::stopShuaBaixing() {
    unschedule(kGuokeKey);
    unschedule(kClientKey);
}

void HXRestaurant::shuaClient() {
    pel::Ptr<HXBaixing> client = HXBaixing::create(*this, false);
    // Tested here because setNaixin needs the object; shuaGuoke can leave the null test to
    // addBaixing.
    if (!client) return;
    client->setNaixin(startingNaixin(gameData_.getStaffSummary().zaYiMeiliSum));
    addBaixing(client);
}

void HXRestaurant::shuaGuoke() { addBaixing(HXBaixing::create(*this, true)); }

// ---------------------------------------------------------------- the day

void HXRestaurant::scheduleClock(float interval) {
    schedule(kClockKey, interval, [this](float) { tickMinute(); });
}

// Picks up a loaded game at its saved point: in business hours the day is opened again, otherwise
// the morning begins.
void HXRestaurant::recoverDay() {
    view_->dayResumed();
    storyHost_->startDrive();
    if (gameData_.getIsYingye()) {
        startDay();
        if (gameData_.getMinutes() < HXGameData::kClosingMinute) {
            // One customer and one passer-by come at once, instead of after a full interval.
            shuaClient();
            shuaGuoke();
        } else {
            stopShuaBaixing();
            // With the phase set here, the next tick skips its own closing branch.
            gameData_.setDayPhase(HXGameData::kPhaseClosing);
        }
        return;
    }
    startDayCelue();
}

void HXRestaurant::startDayCelue() {
    view_->showNightTint(gameData_.getMinutes());
    view_->morningStarted();
    gameData_.startDayCelue();
    HXResUtil::playBgm("morning.mp3"); // the calmer piece until the doors open
}

void HXRestaurant::startDay() {
    gameData_.startDay();
    readyPos().reset(gameData_, trackFinder());
    for (const auto& vo : gameData_.getEmployees()) {
        // An employee marked isHired does not work today: a message says they start tomorrow,
        // unless they are already fired again.
        if (!vo->isHired) {
            if (HXEmployee* employee = addEmployee(vo.get())) employee->startDay();
        } else if (!vo->isFired) {
            HXActorSignals::alert(UTLanguage::getLocalizedFormat("%s将在明日到职", {vo->name}));
        }
    }
    // Must come before runGameTime, which does nothing while the restaurant is not open.
    openForBusiness_ = true;
    // Other holds stay in force. If one is left, runGameTime returns without effect and the clock
    // starts when releaseTime drops the last of them.
    timeHolds_.erase(&kGuideFrameHold); // a frame from before the opening does not stop the day
    runGameTime();
    // This timer has its own key and is not stopped by stopGameTime: a hint's frame holds the game
    // time, and the check has to go on to notice that the wait is over.
    schedule(kHintKey, HXRule::kTickSeconds, [this](float) { checkWaitHints(); });
    view_->businessOpened();
    view_->showNightTint(gameData_.getMinutes());
    HXResUtil::playBgm(gameData_.isTurbo() ? "turbo.mp3" : "yingye.mp3");
}

void HXRestaurant::tickMinute() {
    gameData_.tickMinute();
    const int minute = gameData_.getMinutes();
    if (minute >= 600) view_->showNightTint(minute);
    // The end of the day is tested first, as endDay clears the actors and nothing further may
    // happen in that minute.
    if (minute >= HXGameData::kDayEndMinute) {
        endDay();
        return;
    }
    // Runs once, on the first tick past the last spawning minute; the phase then keeps it from
    // running again. Guests already inside stay until the day's end.
    if (gameData_.getDayPhase() != HXGameData::kPhaseClosing && minute > kLastSpawnMinute) {
        stopShuaBaixing();
        gameData_.setDayPhase(HXGameData::kPhaseClosing);
        return;
    }
    // Compared for equality, so a day resumed after this minute does not set off the story again.
    if (minute == kStoryMinute) {
        storyHost_->happen();
        return;
    }
    if (minute == 2) assignQuit();
}

void HXRestaurant::assignQuit() {
    for (const auto& vo : gameData_.getEmployees()) {
        if (!vo->isQuiting) continue;
        // One of several wordings is drawn: a 2 gives the key 提出辞职2.
        const std::string key = UTLanguage::fill("提出辞职%d", {pel::Random::shared().uniformInt(1, 3)});
        HXChatVO chat(vo->head, vo->name, UTLanguage::getLocalizedString(key));
        // The event carries the address of a local object, so a listener must copy what it needs
        // during the call and keep no pointer.
        events().post(notify::N_EMPLOYEE_CHAT, pel::EventData::object(&chat));
    }
}

void HXRestaurant::endDay() {
    // Set before the holds go: ending the hint and the talk may release the time, and runGameTime
    // must then refuse to start the clock.
    openForBusiness_ = false;
    stopGameTime();
    unschedule(kHintKey);
    endWaitHint();
    {
        // Served customers pay now, each payment a few writes: they reach the save in one go.
        const UTSaveGame::Batch payments(gameData_.save());
        // Everyone leaves the map.
        const std::vector<pel::Ptr<HXBaixing>> leaving = std::move(baixings_);
        // The loop walks a local list while the member is empty, so a call to removeBaixing from a
        // customer's endDay finds nothing and cannot disturb the loop.
        baixings_.clear();
        for (const auto& baixing : leaving) {
            baixing->endDay();
            baixing->stopDriver();
            baixing->removeFromParent();
            bury(baixing);
        }
        removeAllJuqingNpcs();
        // Comes before endStoryAndGuideTalk, so that a guided customer who has paid is still
        // counted before the guide's talk is ended.
        finishServedFirstClient();
        endStoryAndGuideTalk();
        for (const auto& [id, piece] : staticItems_) {
            piece->peopleLeave();
            piece->clearPlayerOptions();
        }
        for (auto& [id, employee] : employees_) {
            if (!employee) continue;
            employee->endDay();
            employee->removeFromParent();
            // The move leaves a null in the map until the clear below. bury keeps the characters
            // alive, so that update can spread their release over later frames.
            bury(std::move(employee));
        }
        employees_.clear();
        for (const auto& dish : caiYaos_) {
            dish->removeFromParent();
            bury(dish);
        }
        caiYaos_.clear();
        cookQueue().cancel();
        view_->businessClosing(); // before the day's statistics are saved
    }
    // Outside the block above, so the batch of payments has closed before the game state ends its
    // day.
    gameData_.endDay();
    view_->businessClosed();
    // The timers are already gone, so this changes the flag, the music and the listeners without
    // starting spawning or the clock.
    setTurboMode(false);
    view_->darken([this] { nextDay(); });
}

// Passed to the view's darken as its call-back; the morning in turn waits for lighten's call-back,
// and the advertisement comes after it.
void HXRestaurant::nextDay() {
    gameData_.nextDay();
    view_->showNightTint(0);
    view_->lighten([this] {
        startDayCelue();
        showInterAd();
    });
    HXResUtil::playSfx("newday.mp3");
}

void HXRestaurant::showInterAd() {
    if (gameData_.getToday() >= 3) Bridge::showInterAd();
}

void HXRestaurant::setTurboMode(bool on) {
    if (on == gameData_.isTurbo()) return;
    gameData_.setTurbo(on);
    // A stopped timer stays stopped. If the mode changes during a hold, the flag alone is kept and
    // runGameTime picks the matching pace later.
    if (isScheduled(kClientKey)) startOrRestartShuaBaixing();
    if (isScheduled(kClockKey)) scheduleClock(on ? kTurboMinuteSeconds : kMinuteSeconds);
    HXResUtil::playBgm(on ? "turbo.mp3" : "yingye.mp3");
    events().post(on ? notify::N_TURBO_ACTIVE : notify::N_TURBO_DEACTIVE);
}

void HXRestaurant::setTimePaused(bool paused) {
    if (paused) holdTime(&kGuideFrameHold);
    else releaseTime(&kGuideFrameHold);
}

void HXRestaurant::holdTime(const void* holder) {
    // Holders form a set, not a count: holding twice with one pointer needs one release.
    if (timeHolds_.insert(holder).second) stopGameTime();
}

void HXRestaurant::releaseTime(const void* holder) {
    // Time goes on when the last holder lets go: with A and B holding, releasing A changes nothing
    // and releasing B starts the clock. An unknown holder has no effect.
    if (timeHolds_.erase(holder) > 0 && timeHolds_.empty()) runGameTime();
}

void HXRestaurant::runGameTime() {
    if (!openForBusiness_ || !timeHolds_.empty()) return;
    // Turbo mode waited with the clock: it goes on at its own pace.
    scheduleClock(gameData_.isTurbo() ? kTurboMinuteSeconds : kMinuteSeconds);
    // From the closing minute on, the clock resumes without spawning.
    if (gameData_.getMinutes() <= kLastSpawnMinute) startOrRestartShuaBaixing();
}

void HXRestaurant::stopGameTime() {
    stopShuaBaixing();
    unschedule(kClockKey);
}

// Unlike endDay, this leaves the actors on the map and changes no day in the game state.
void HXRestaurant::stopBusiness() {
    openForBusiness_ = false;
    stopGameTime();
    endStoryAndGuideTalk();
}
