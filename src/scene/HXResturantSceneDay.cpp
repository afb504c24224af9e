// The premises and the business day of the restaurant scene.

#include "scene/HXResturantScene.h"

#include "actors/HXActorSignals.h"
#include "actors/HXBaixing.h"
#include "actors/HXEmployee.h"
#include "actors/HXReadyPos.h"
#include "app/Bridge.h"
#include "app/HXChatVO.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/UTLanguage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "state/HXGameData.h"
#include "world/HXCaiYao.h"
#include "world/HXRule.h"
#include "world/HXStaticItem.h"
#include "world/HXTrackFinder.h"
#include "world/HXWorldHost.h"
#include "world/UTMathGeometry.h"

#include <algorithm>

namespace {
constexpr const char* kClockKey = "clock";
constexpr const char* kClientKey = "shuaClientSchedule";
constexpr const char* kGuokeKey = "shuaGuokeSchedule";
// The last minute at which new people may still come: the tests are "later than this" and "up to
// this", so the closing minute itself already counts as closed.
constexpr int kLastSpawnMinute = HXGameData::kClosingMinute - 1;
constexpr int kStoryMinute = 180;
const char kGuideFrameHold = 0; // its address holds the time while the guide's frame shows

pel::EventDispatcher& events() { return pel::Director::get().events(); }

} // namespace

// ---------------------------------------------------------------- premises

void HXResturantScene::setLevel(int level, bool refresh) {
    // A level outside the range is pulled to the nearest valid one, so 0 builds the premises of
    // level 1.
    const int l = std::clamp(level, 1, HXGameData::kMaxLevel);
    const int low = HXRule::premisesLow(l), high = HXRule::kPremisesHigh;
    HXTrackFinder& finder = HXTrackFinder::getInstance();
    if (tileMap_) {
        // The trees go one tile beyond the floor on each side, because the back walls stand on the
        // row and column just outside it.
        for (int x = low - 1; x <= high + 1; ++x)
            for (int y = low - 1; y <= high + 1; ++y) tileMap_->setTileGid("treeLayer", x, y, 0);
    }
    for (int x = low; x <= high; ++x)
        for (int y = low; y <= high; ++y) {
            if (tileMap_) tileMap_->setTileGid("insideLayer", x, y, kFloorGid);
            // This frees the whole floor for path finding, including tiles under furniture. The
            // pieces have to be entered again afterwards: by the refresh below, or by the caller
            // through addStaticItems().
            finder.removeObstruct({static_cast<float>(x), static_cast<float>(y)});
        }
    if (refresh) refreshObsByStaticItems();
    makeWalls(kWallFrame, low, high, low, high);
}

// Replaces all walls with one picture a tile along two edges. For 10 to 14 both ways that is five
// mirrored pictures on row 9 and five plain ones on column 9; the corner (9, 9) gets none. The
// z-order grows along each edge, so later pictures overlap earlier ones.
void HXResturantScene::makeWalls(int wall, int minX, int maxX, int minY, int maxY) {
    wallsLayer_->removeAllChildren();
    const std::string frame = std::to_string(wall) + ".png";
    auto place = [&](int x, int y, int z, bool mirrored) {
        pel::Ptr<pel::Sprite> sprite = pel::Sprite::create(frame);
        if (!sprite) return;
        sprite->setAnchorPoint({0.5f, 0});
        sprite->setPosition(utmath::calcPxPosCenter(static_cast<float>(x), static_cast<float>(y)));
        if (mirrored) sprite->setScaleX(-1);
        wallsLayer_->addChild(sprite, z);
    };
    for (int x = minX; x <= maxX; ++x) place(x, minY - 1, x, true);
    for (int y = minY; y <= maxY; ++y) place(minX - 1, y, y, false);
}

void HXResturantScene::addStaticItems() {
    HXTrackFinder& finder = HXTrackFinder::getInstance();
    for (const auto& record : gameData_->getStaticItems()) {
        pel::Ptr<HXStaticItem> piece = HXStaticItem::create(record.get());
        // A record whose piece cannot be created leaves neither a picture nor an obstacle, so its
        // tile stays walkable.
        if (!piece) continue;
        worldLayer_->addWorldObj(piece);
        staticItems_[record->id] = piece;
        finder.addObstruct({record->x, record->y});
    }
}

// Takes the tiles from the pieces on the map, not from their saved records.
void HXResturantScene::refreshObsByStaticItems() {
    HXTrackFinder& finder = HXTrackFinder::getInstance();
    for (const auto& [id, piece] : staticItems_) finder.addObstruct(piece->getTilePos());
}

// ---------------------------------------------------------------- actors on the map

void HXResturantScene::addBaixing(const pel::Ptr<HXBaixing>& baixing) {
    // A failed creation may be passed straight in, as shuaGuoke() does.
    if (!baixing) return;
    baixings_.push_back(baixing);
    worldLayer_->addWorldObj(baixing);
    baixing->startDriver();
}

// Taking the person out of the list first makes a second call for the same one do nothing, and the
// local pointer keeps it alive while its driver stops and it leaves the map.
void HXResturantScene::removeBaixing(HXBaixing* baixing) {
    pel::Ptr<HXBaixing> ending = takeOut(baixings_, baixing);
    if (!ending) return;
    ending->stopDriver();
    ending->removeFromParent();
    bury(std::move(ending));
}

HXEmployee* HXResturantScene::addEmployee(HXEmployeeVO* vo) {
    // The lookup creates an empty slot for a new id. If creation fails the slot stays null, which
    // is why endDay() skips null entries; the next call tries again.
    pel::Ptr<HXEmployee>& slot = employees_[vo->id];
    if (!slot) slot = HXEmployee::create(vo);
    if (!slot) return nullptr;
    // Calling this again for someone already on the world layer changes nothing; someone under
    // another parent is moved over.
    if (slot->getParent() != worldLayer_.get()) {
        slot->removeFromParent();
        worldLayer_->addWorldObj(slot);
    }
    return slot.get();
}

HXStaticItem* HXResturantScene::getStaticItem(int recordId) const {
    auto it = staticItems_.find(recordId);
    return it == staticItems_.end() ? nullptr : it->second.get();
}

HXEmployee* HXResturantScene::getEmployee(int recordId) const {
    auto it = employees_.find(recordId);
    return it == employees_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- spawning

float HXResturantScene::clientInterval(int meiliSum, bool turbo) {
    // Seconds between clients shrink as the sum grows: 0 gives 13.4412, 100 gives 10.2012, and
    // from 400 on the lower limit of 0.5 holds. The turbo factor is applied after that limit.
    const float normal = std::max(13.4412f - 0.0324f * static_cast<float>(meiliSum), 0.5f);
    return turbo ? normal * (1 / HXRule::kTurboSpeedUp) : normal;
}

float HXResturantScene::guokeInterval(bool turbo) { return turbo ? 0.72f : 3.6f; } // a fifth in turbo mode

// A quarter of the sum plus 30, cut to a whole number and kept within 20 to 50: 10 gives 20, 90
// gives 30, 170 and more give 50. Zero is a case of its own, as the formula would give 7 and so
// 20.
int HXResturantScene::startingNaixin(int meiliSum) {
    if (meiliSum == 0) return 22;
    return std::clamp(static_cast<int>(static_cast<float>(meiliSum + 30) * 0.25f), 20, 50);
}

// The intervals are worked out from the staff and the mode at this moment, so a later change has
// no effect on the spawning until this runs again.
void HXResturantScene::startOrRestartShuaBaixing() {
    const int meili = gameData_->getStaffSummary().zaYiMeiliSum;
    const bool turbo = gameData_->isTurbo();
    schedule(kClientKey, clientInterval(meili, turbo), [this](float) { shuaClient(); });
    schedule(kGuokeKey, guokeInterval(turbo), [this](float) { shuaGuoke(); });
}

void HXResturantScene::stopShuaBaixing() {
    unschedule(kGuokeKey);
    unschedule(kClientKey);
}

void HXResturantScene::shuaClient() {
    pel::Ptr<HXBaixing> client = HXBaixing::create(false);
    if (!client) return;
    // Set before addBaixing(), which starts the client's driver.
    client->setNaixin(startingNaixin(gameData_->getStaffSummary().zaYiMeiliSum));
    addBaixing(client);
}

void HXResturantScene::shuaGuoke() { addBaixing(HXBaixing::create(true)); }

// ---------------------------------------------------------------- the day

int HXResturantScene::nightOpacity(int minute) {
    // The steps fall at 601 (51), 660 (102) and 720 (127, about half black); minute 600 itself is
    // still clear.
    if (minute <= 600) return 0;
    if (minute < 660) return 51;
    if (minute < 720) return 102;
    return 127;
}

void HXResturantScene::setNightTint(int minute) {
    const int opacity = nightOpacity(minute);
    night_->setVisible(opacity > 0);
    night_->setOpacity(static_cast<uint8_t>(opacity));
    worldLayer_->setDusk(static_cast<uint8_t>(opacity));
}

void HXResturantScene::scheduleClock(float interval) {
    schedule(kClockKey, interval, [this](float) { tickMinute(); });
}

void HXResturantScene::recoverDay() {
    lastPlacedPos_ = {}; // new purchases fill the premises from the far corner again
    HXSceneStoryHost::get().startDrive();
    if (hud_) hud_->setVisible(true);
    // A day saved during business goes on where it stopped. Before closing, one client and one
    // passer-by come at once instead of after the first interval; after closing nobody new comes,
    // but the clock still runs towards the end of the day.
    if (gameData_->getIsYingye()) {
        startDay();
        if (gameData_->getMinutes() < HXGameData::kClosingMinute) {
            shuaClient();
            shuaGuoke();
        } else {
            stopShuaBaixing();
            gameData_->setDayPhase(HXGameData::kPhaseClosing);
        }
        return;
    }
    startDayCelue();
}

void HXResturantScene::startDayCelue() {
    setNightTint(gameData_->getMinutes());
    if (hud_) hud_->startDayCelue();
    gameData_->startDayCelue();
    HXResUtil::playBgm("morning.mp3"); // the calmer piece until the doors open
}

void HXResturantScene::startDay() {
    gameData_->startDay();
    HXReadyPos::getInstance().reset();
    for (const auto& vo : gameData_->getEmployees()) {
        // Someone marked as hired does not work yet and is only announced for tomorrow, unless
        // already fired again; the others go on the map and start their day.
        if (!vo->isHired) {
            if (HXEmployee* employee = addEmployee(vo.get())) employee->startDay();
        } else if (!vo->isFired) {
            HXActorSignals::alert(UTLanguage::getLocalizedFormat("%s将在明日到职", {vo->name}));
        }
    }
    // Must be set before runGameTime(), which does nothing while the business is shut.
    openForBusiness_ = true;
    timeHolds_.erase(&kGuideFrameHold); // a frame from before the opening does not stop the day
    runGameTime();
    // This timer is separate from the game's clock: holding the time does not stop it, only
    // endDay() does.
    schedule(kHintKey, HXRule::kTickSeconds, [this](float) { checkWaitHints(); });
    if (hud_) hud_->dayStarted();
    setNightTint(gameData_->getMinutes());
    HXResUtil::playBgm(gameData_->isTurbo() ? "turbo.mp3" : "yingye.mp3");
}

// Advances one game minute and handles at most one event of the day. The day's end is tested
// first, so that the closing test cannot return before it.
void HXResturantScene::tickMinute() {
    gameData_->tickMinute();
    const int minute = gameData_->getMinutes();
    if (minute >= 600) setNightTint(minute);
    if (minute >= HXGameData::kDayEndMinute) {
        endDay();
        return;
    }
    // The phase test lets this happen once, and comparing with "later than" rather than "equal"
    // still catches a clock that is already past the closing minute.
    if (gameData_->getDayPhase() != HXGameData::kPhaseClosing && minute > kLastSpawnMinute) {
        stopShuaBaixing();
        gameData_->setDayPhase(HXGameData::kPhaseClosing);
        return;
    }
    if (minute == kStoryMinute) {
        HXSceneStoryHost::get().happen();
        return;
    }
    if (minute == 2) assignQuit();
}

void HXResturantScene::assignQuit() {
    for (const auto& vo : gameData_->getEmployees()) {
        if (!vo->isQuiting) continue;
        const std::string key = UTLanguage::fill("提出辞职%d", {pel::Random::shared().uniformInt(1, 3)});
        HXChatVO chat(vo->head, vo->name, UTLanguage::getLocalizedString(key));
        // The event carries the address of a local object, so a listener must copy what it wants
        // to keep.
        events().post(notify::N_EMPLOYEE_CHAT, pel::EventData::object(&chat));
    }
}

void HXResturantScene::endDay() {
    // Cleared first, so that a time hold released during the clean-up below cannot start the clock
    // again through runGameTime().
    openForBusiness_ = false;
    stopGameTime();
    unschedule(kHintKey);
    endWaitHint();
    {
        // Served customers pay now, each payment a few writes: they reach the save in one go.
        const UTSaveGame::Batch payments(*gameData_);
        // Everyone leaves the map.
        const std::vector<pel::Ptr<HXBaixing>> leaving = std::move(baixings_);
        // The list is empty before anyone's day is ended, so a removeBaixing() call on the way
        // finds nothing and cannot disturb the loop over the local copy.
        baixings_.clear();
        for (const auto& baixing : leaving) {
            baixing->endDay();
            baixing->stopDriver();
            baixing->removeFromParent();
            bury(baixing);
        }
        removeAllJuqingNpcs();
        finishServedFirstClient();
        endStoryAndGuideTalk();
        // The furniture stays for the next day; only its users and the player's options on it go.
        for (const auto& [id, piece] : staticItems_) {
            piece->peopleLeave();
            piece->clearPlayerOptions();
        }
        for (auto& [id, employee] : employees_) {
            if (!employee) continue;
            employee->endDay();
            employee->removeFromParent();
            bury(std::move(employee));
        }
        // Drops the emptied slots, so that addEmployee() creates new actors at the next opening.
        employees_.clear();
        for (const auto& dish : caiYaos_) {
            dish->removeFromParent();
            bury(dish);
        }
        caiYaos_.clear();
        HXWorldHost::get().cookQueue().clear();
        if (overlay_) overlay_->pickupAllRenqi(); // before the day's statistics are saved
    }
    // Comes after the block, so the batch of payments is finished before the day is closed in the
    // game data.
    gameData_->endDay();
    if (hud_) hud_->hideBottom2();
    // The clock and the spawning are already off here, so this changes the mode, the music and the
    // listeners but starts no timer.
    setTurboMode(false);
    curtain_->stopActionByTag(kDayChangeTag);
    curtain_->setVisible(true);
    // The day changes only once the curtain is fully black, which hides the jump of the evening
    // tint back to 0.
    auto darken = pel::Sequence::create({pel::FadeTo::create(1.0f, 255), pel::CallFunc::create([this] { nextDay(); })});
    darken->setTag(kDayChangeTag);
    curtain_->runAction(darken);
}

void HXResturantScene::nextDay() {
    gameData_->nextDay();
    setNightTint(0);
    auto lighten = pel::Sequence::create({pel::FadeTo::create(1.0f, 0), pel::CallFunc::create([this] {
                                              curtain_->setVisible(false);
                                              startDayCelue();
                                              showInterAd();
                                          })});
    // The same tag as the darkening, so the stopActionByTag() in endDay() also ends a lightening
    // still under way.
    lighten->setTag(kDayChangeTag);
    curtain_->runAction(lighten);
    HXResUtil::playSfx("newday.mp3");
}

void HXResturantScene::showInterAd() {
    if (gameData_->getToday() >= 3) Bridge::showInterAd();
}

void HXResturantScene::setTurboMode(bool on) {
    // Without a change the music does not start over and no event is sent.
    if (on == gameData_->isTurbo()) return;
    gameData_->setTurbo(on);
    // Only timers that are running get the new pace. While the time is held there are none, and
    // runGameTime() picks the pace up later.
    if (isScheduled(kClientKey)) startOrRestartShuaBaixing();
    if (isScheduled(kClockKey)) scheduleClock(on ? kTurboMinuteSeconds : kMinuteSeconds);
    HXResUtil::playBgm(on ? "turbo.mp3" : "yingye.mp3");
    events().post(on ? notify::N_TURBO_ACTIVE : notify::N_TURBO_DEACTIVE);
}

void HXResturantScene::setTimePaused(bool paused) {
    if (paused) holdTime(&kGuideFrameHold);
    else releaseTime(&kGuideFrameHold);
}

// Holders are kept as a set of addresses: holding twice with the same one counts once and needs
// one release.
void HXResturantScene::holdTime(const void* holder) {
    if (timeHolds_.insert(holder).second) stopGameTime();
}

void HXResturantScene::releaseTime(const void* holder) {
    // The time goes on only when the last holder lets go: with two holders, the first release
    // changes nothing. Releasing an address that holds nothing has no effect.
    if (timeHolds_.erase(holder) > 0 && timeHolds_.empty()) runGameTime();
}

void HXResturantScene::runGameTime() {
    if (!openForBusiness_ || !timeHolds_.empty()) return;
    // Turbo mode waited with the clock: it goes on at its own pace.
    scheduleClock(gameData_->isTurbo() ? kTurboMinuteSeconds : kMinuteSeconds);
    // After closing, the clock runs on alone and no new people are scheduled.
    if (gameData_->getMinutes() <= kLastSpawnMinute) startOrRestartShuaBaixing();
}

void HXResturantScene::stopGameTime() {
    stopShuaBaixing();
    unschedule(kClockKey);
}
