#pragma once
// A second, deliberately plain reading of the path-finder rules, used only to check the game's
// finder: nested vectors, sets of visited tiles, a heap vector with an unused slot 0, recursion.

#include "engine/Geometry.h"

#include <vector>

namespace reference {

// blocked[y][x], 32 x 32.
using Grid = std::vector<std::vector<bool>>;

enum class Outcome { Found, OpenListEmpty, ExpansionCap, OffGrid };

struct Result {
    std::vector<pel::Vec2> path;
    Outcome outcome = Outcome::OffGrid;
};

Result findNear(const Grid& blocked, int x0, int y0, int x1, int y1, int near);

} // namespace reference
