#include "world/HXRule.h"

#include "engine/Random.h"

#include <array>

namespace {
// Street ends 1..4: row 25 at the upper-left border, column 25 at the upper-right border,
// column 25 at the lower-left border, row 25 at the lower-right border.
constexpr std::array<pel::Vec2, 4> kLandEdges{{{0, 25}, {25, 0}, {25, 31}, {31, 25}}};

int uniform(int lo, int hi) { return pel::Random::shared().uniformInt(lo, hi); }
} // namespace

pel::Vec2 HXRule::getDoorPos() { return {20, 24}; }

pel::Vec2 HXRule::getOutDoorPos() { return {static_cast<float>(20 + uniform(-1, 1)), static_cast<float>(kStreetRow)}; }

pel::Vec2 HXRule::getLandEdge(int kind) {
    int index = 0;
    if (kind >= 1 && kind <= 4) index = kind - 1;
    else if (kind == 5) index = uniform(0, 1);
    else if (kind == 6) index = uniform(2, 3);
    else index = uniform(0, 3);
    return kLandEdges[static_cast<std::size_t>(index)];
}

eDirection HXRule::getLandEdgeFacing(pel::Vec2 edge) {
    if (edge.x == 0) return eDirection::DownRight;
    if (edge.y == 0) return eDirection::DownLeft;
    if (edge.x == 31) return eDirection::UpLeft;
    return eDirection::UpRight;
}
