/*
 * Starts the restaurant, holds the lists of actors and pieces on the premises and keeps the path
 * finder's obstacles in step with the furniture. Employee, level and game-over events from the
 * game state arrive at the handlers here, which change the lists, the view and the obstacles
 * together. A customer or employee taken out goes from its list to ended_ through bury, and update
 * releases that list in small batches. start must run once before the day is begun with
 * recoverDay, because it clears the obstacles and then builds them from the saved pieces.
 */
#include "model/HXRestaurant.h"

#include "actors/HXBaixing.h"
#include "actors/HXEmployee.h"
#include "actors/HXReadyPos.h"
#include "app/Notifications.h"
#include "engine/Director.h"
#include "model/HXRestaurantStoryHost.h"
#include "model/HXRestaurantView.h"
#include "state/HXGameData.h"
#include "world/HXCaiYao.h"
#include "world/HXPeople.h"
#include "world/HXStaticItem.h"
#include "world/HXTrackFinder.h"

#include <iterator>

namespace {
pel::EventDispatcher& events() { return pel::Director::get().events(); }

// An object that stands in when no view is set, so that view_ is never null and the calls through
// it need no test.
HXRestaurantView& noView() {
    static HXRestaurantView none;
    return none;
}

HXRestaurantStoryHost& noStories() {
    static HXRestaurantStoryHost none;
    return none;
}
} // namespace

HXRestaurant::HXRestaurant(HXGameData& gameData) : gameData_(gameData), storyHost_(&noStories()), view_(&noView()) {
    HXWorldHost::install(this);
}

HXRestaurant::~HXRestaurant() {
    HXWorldHost::uninstall(this);
}

void HXRestaurant::setView(HXRestaurantView* view) { view_ = view ? view : &noView(); }

void HXRestaurant::setStoryHost(HXRestaurantStoryHost* stories) { storyHost_ = stories ? stories : &noStories(); }

void HXRestaurant::start() {
    // The order matters: old obstacles go, setLevel opens the floor, then addStaticItems blocks
    // the tiles of the pieces. No refresh is asked for, as staticItems_ is filled in the step
    // after.
    trackFinder().clearObstruct();
    setLevel(gameData_.getLevel(), false);
    addStaticItems();
    subscriptions_.push_back(events().listen(notify::N_GAMEDATA_EMPLOYEE_DELETED, this, &HXRestaurant::onGameDataRemoveEmployeeVO));
    subscriptions_.push_back(events().listen(notify::N_GAMEDATA_EMPLOYEE_INSTANT_ADDED, this, &HXRestaurant::onGameDataInstantAddEmployee));
    subscriptions_.push_back(events().listen(notify::N_GAMEDATA_LEVEL_CHANGED, this, &HXRestaurant::onGameDataLevelChanged));
    subscriptions_.push_back(events().listen(notify::N_GAME_OVER, this, &HXRestaurant::onGameOver));
    scheduleUpdate();
}

void HXRestaurant::onGameDataLevelChanged(const pel::EventData&) { setLevel(gameData_.getLevel(), true); }
void HXRestaurant::onGameOver(const pel::EventData&) { stopBusiness(); }

void HXRestaurant::restart() {
    // Cleared first: a hold released by the later steps calls runGameTime, which returns at once
    // while this is false, so the clock cannot start again halfway through.
    openForBusiness_ = false;
    stopGameTime();
    clearActors();
    endStoryAndGuideTalk();
    gameData_.restart();
    gameData_.loadGameState();
    trackFinder().clearObstruct();
}

void HXRestaurant::onGameDataRemoveEmployeeVO(const pel::EventData& event) {
    const HXEmployeeVO* vo = event.as<HXEmployeeVO>();
    // The event carries either the employee's record or a bare id; with neither, -1 is looked up.
    const int id = vo ? vo->id : event.asInt(-1);
    auto it = employees_.find(id);
    if (it == employees_.end()) return;
    // Taken out of the map before its day ends, so that getEmployee no longer finds it while
    // endDay runs.
    pel::Ptr<HXEmployee> employee = std::move(it->second);
    employees_.erase(it);
    if (employee) {
        employee->endDay();
        employee->removeFromParent();
        bury(std::move(employee));
    }
}

void HXRestaurant::onGameDataInstantAddEmployee(const pel::EventData& event) {
    HXEmployeeVO* vo = event.as<HXEmployeeVO>();
    if (!vo || !gameData_.getIsYingye()) return; // outside business hours the next opening places them
    // Same order as in startDay: the ready positions are reset before the employee is added and
    // starts work.
    readyPos().reset(gameData_, trackFinder());
    HXEmployee* employee = addEmployee(vo);
    if (!employee) return;
    employee->startDay();
    employee->spawnEffect();
}

void HXRestaurant::clearActors() {
    // Drivers and working days end while the lists still hold the actors; the lists let go after
    // the view has cleared its map.
    for (const auto& baixing : baixings_) baixing->stopDriver();
    for (const auto& [id, employee] : employees_)
        if (employee) employee->endDay();
    view_->clearMap();
    baixings_.clear();
    caiYaos_.clear();
    juqingNpcs_.clear();
    employees_.clear();
    staticItems_.clear();
    cookQueue().cancel();
}

void HXRestaurant::bury(pel::Ptr<pel::Node> node) { ended_.push_back(std::move(node)); }

void HXRestaurant::update(float) {
    // The close of business ends everyone at once: a hundred and more go a few a frame, so that no
    // frame stalls; the first buried go first. A node ending may bury another: it waits its turn.
    const auto batch = static_cast<std::ptrdiff_t>(std::min(ended_.size(), kEndedPerFrame));
    // The batch moves to a local list and leaves ended_ before anything is released, since a
    // destructor that calls bury appends to ended_. With 20 nodes waiting, three frames release 8,
    // 8 and 4.
    std::vector<pel::Ptr<pel::Node>> released(std::make_move_iterator(ended_.begin()), std::make_move_iterator(ended_.begin() + batch));
    ended_.erase(ended_.begin(), ended_.begin() + batch);
    released.clear();
}

// ---------------------------------------------------------------- premises

void HXRestaurant::setLevel(int level, bool refresh) {
    // A level outside the range is pulled to its nearest end: level 0 builds the premises of level
    // 1.
    const int l = std::clamp(level, 1, HXGameData::kMaxLevel);
    const int low = HXRule::premisesLow(l), high = HXRule::kPremisesHigh;
    HXTrackFinder& finder = trackFinder();
    for (int x = low; x <= high; ++x)
        for (int y = low; y <= high; ++y) finder.removeObstruct({static_cast<float>(x), static_cast<float>(y)});
    // Opening the whole square also wiped the obstacles under the furniture. On a level change
    // they must be put back, or actors would be routed through the pieces.
    if (refresh) refreshObsByStaticItems();
    view_->showPremises(l, refresh);
}

void HXRestaurant::addStaticItems() {
    HXTrackFinder& finder = trackFinder();
    for (const auto& record : gameData_.getStaticItems()) {
        pel::Ptr<HXStaticItem> piece = HXStaticItem::create(record.get());
        // A record that yields no piece gets neither a list entry nor an obstacle.
        if (!piece) continue;
        view_->place(piece);
        staticItems_[record->id] = piece;
        finder.addObstruct({record->x, record->y});
    }
}

void HXRestaurant::refreshObsByStaticItems() {
    HXTrackFinder& finder = trackFinder();
    for (const auto& [id, piece] : staticItems_) finder.addObstruct(piece->getTilePos());
}

// ---------------------------------------------------------------- actors on the map

void HXRestaurant::addBaixing(const pel::Ptr<HXBaixing>& baixing) {
    if (!baixing) return;
    baixings_.push_back(baixing);
    view_->place(baixing);
    baixing->startDriver();
}

void HXRestaurant::removeBaixing(HXBaixing* baixing) {
    // A customer no longer in the list is ignored, so a second removal does nothing.
    pel::Ptr<HXBaixing> ending = takeOut(baixings_, baixing);
    if (!ending) return;
    ending->stopDriver();
    ending->removeFromParent();
    bury(std::move(ending));
}

HXEmployee* HXRestaurant::addEmployee(HXEmployeeVO* vo) {
    // Indexing makes an entry even when creation then fails, so employees_ can hold null pointers
    // and loops over it must test for them. An id already present keeps its character.
    pel::Ptr<HXEmployee>& slot = employees_[vo->id];
    if (!slot) slot = HXEmployee::create(*this, vo);
    if (!slot) return nullptr;
    if (!slot->getParent()) view_->place(slot); // back on the map after a day off it
    return slot.get();
}

HXStaticItem* HXRestaurant::getStaticItem(int recordId) const {
    auto it = staticItems_.find(recordId);
    return it == staticItems_.end() ? nullptr : it->second.get();
}

HXEmployee* HXRestaurant::getEmployee(int recordId) const {
    auto it = employees_.find(recordId);
    return it == employees_.end() ? nullptr : it->second.get();
}


void HXRestaurant::putStaticItem(int recordId, const pel::Ptr<HXStaticItem>& piece) { staticItems_[recordId] = piece; }

// Hands the list's reference to the caller, or null for an unknown id. Neither the piece's place
// on the map nor its obstacle changes here.
pel::Ptr<HXStaticItem> HXRestaurant::takeStaticItem(int recordId) {
    auto it = staticItems_.find(recordId);
    if (it == staticItems_.end()) return nullptr;
    pel::Ptr<HXStaticItem> piece = std::move(it->second);
    staticItems_.erase(it);
    return piece;
}
