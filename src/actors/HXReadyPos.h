#pragma once
// Where waiters and handymen stand when business opens: one point per member working today, each
// taken (from the back) by the one placed next. Waiters line the way from the first stove to the
// door; handymen stand alternately right and left of the door.

#include "engine/Geometry.h"

#include <vector>

class HXReadyPos {
public:
    static HXReadyPos& getInstance();

    // Both lists, from today's staff figures of the game state.
    void reset();
    void resetXiaoErReadyPos();
    void resetZayiReadyPos();

    std::vector<pel::Vec2>& xiaoEr() { return xiaoEr_; }
    std::vector<pel::Vec2>& zaYi() { return zaYi_; }

private:
    std::vector<pel::Vec2> xiaoEr_;
    std::vector<pel::Vec2> zaYi_;
};
