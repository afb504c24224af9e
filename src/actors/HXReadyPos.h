#pragma once
// Where waiters and handymen stand when business opens: one point per member working today, each
// taken (from the back) by the one placed next. Waiters line the way from the first stove to the
// door; handymen stand alternately right and left of the door.

#include "engine/Geometry.h"

#include <vector>

class HXGameData;
class HXTrackFinder;

class HXReadyPos {
public:
    // Both lists, from today's staff figures and premises of the game state, the waiters' way
    // found on `finder`.
    void reset(const HXGameData& data, HXTrackFinder& finder);
    void resetXiaoErReadyPos(const HXGameData& data, HXTrackFinder& finder);
    void resetZayiReadyPos(const HXGameData& data);

    std::vector<pel::Vec2>& xiaoEr() { return xiaoEr_; }
    std::vector<pel::Vec2>& zaYi() { return zaYi_; }

private:
    std::vector<pel::Vec2> xiaoEr_;
    std::vector<pel::Vec2> zaYi_;
};
