/*
 * Works out the day's starting points for waiters and handymen from the staff counts in the game
 * data. Each list is emptied before it is rebuilt, so a failed search leaves no points from the
 * day before.
 */
#include "actors/HXReadyPos.h"

#include "state/HXGameData.h"
#include "world/HXRule.h"
#include "world/HXTrackFinder.h"

#include <algorithm>

void HXReadyPos::reset(const HXGameData& data, HXTrackFinder& finder) {
    resetXiaoErReadyPos(data, finder);
    resetZayiReadyPos(data);
}

void HXReadyPos::resetXiaoErReadyPos(const HXGameData& data, HXTrackFinder& finder) {
    const int level = std::min(data.getLevel(), HXGameData::kMaxLevel);
    const auto wanted = static_cast<std::size_t>(data.getStaffSummary().activeXiaoErCount);
    xiaoEr_.clear();
    if (wanted == 0) return;
    const auto& stoves = data.getChufangItems();
    if (stoves.empty()) {
        // With no stove there is no path to line up on, so unobstructed tiles are taken row by row
        // from the lowest y; the list stays short if they run out.
        for (int y = HXRule::premisesLow(level); y <= HXRule::kPremisesHigh && xiaoEr_.size() < wanted; ++y)
            for (int x = HXRule::kPremisesHigh; x >= HXRule::premisesLow(level) && xiaoEr_.size() < wanted; --x)
                if (!finder.isObstruct(x, y)) xiaoEr_.push_back({static_cast<float>(x), static_cast<float>(y)});
        return;
    }
    const HXStaticItemVO* stove = stoves.front();
    const pel::Vec2 door = HXRule::getDoorPos();
    const std::vector<pel::Vec2> path = finder.find(static_cast<int>(stove->x), static_cast<int>(stove->y),
                                                    static_cast<int>(door.x), static_cast<int>(door.y));
    if (path.empty()) return; // no way to the door: the waiters stay off the map today
    // The index wraps when there are more waiters than tiles: 5 waiters on a path of 3 get tiles
    // 0, 1, 2, 0, 1.
    for (std::size_t i = 0; xiaoEr_.size() < wanted; ++i) xiaoEr_.push_back(path[i % path.size()]);
}

void HXReadyPos::resetZayiReadyPos(const HXGameData& data) {
    const int wanted = data.getStaffSummary().activeZaYiCount;
    const pel::Vec2 door = HXRule::getDoorPos();
    zaYi_.clear();
    for (int i = 0; i < wanted; ++i) {
        // i = 0, 1, 2, 3 gives x offsets of +1, -1, +2, -2 from the door.
        const int k = i / 2 + 1;
        zaYi_.push_back({door.x + static_cast<float>(i % 2 == 0 ? k : -k), door.y});
    }
}
