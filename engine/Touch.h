#pragma once
// Touch input: one finger's state and the two kinds of touch listeners.

#include "engine/Geometry.h"

#include <functional>
#include <vector>

namespace pel {

struct Touch {
    int id = 0;
    Vec2 location;         // in world (design) coordinates
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 delta() const { return location - previousLocation; }
};

// Receives touches one at a time. A listener claims a touch by returning true from onBegan and then
// gets its moves and its end; a swallowing listener that claims a touch hides it from every
// listener after it.
struct TouchListener {
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallow = false;
    bool enabled = true;
};

// Receives every touch not swallowed, all fingers of a change at once (pinches, two-finger drags).
struct MultiTouchListener {
    using Handler = std::function<void(const std::vector<Touch*>&)>;
    Handler onBegan;
    Handler onMoved;
    Handler onEnded;
    Handler onCancelled;
    bool enabled = true;
};

} // namespace pel
