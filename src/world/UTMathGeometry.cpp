/*
 * Converts between tile and pixel coordinates with plain linear formulas, which do no bounds
 * checks.
 */
#include "world/UTMathGeometry.h"

namespace utmath {

pel::Vec2 calcPxPosCenter(float x, float y) { return {64.0f * (x - y + 32.0f), 32.0f * (62.0f - x - y)}; }

pel::Vec2 calcPxPosCenter(pel::Vec2 tile) { return calcPxPosCenter(tile.x, tile.y); }

// Tile (0, 0) stands at pixel (2048, 1984); here that gives across 15.5 and down 30.5, hence (1,
// 1).
pel::Vec2 calcTilePosCenter(float px, float py) {
    float across = (px - 64.0f) / 128.0f;
    float down = (py - 32.0f) / 64.0f;
    return {across - down + 16.0f, 47.0f - across - down};
}

pel::Vec2 calcTileStep(pel::Vec2 tile, eDirection d, float distance) {
    return {tile.x + distance * static_cast<float>(getXMultiplyByDirection(d)),
            tile.y + distance * static_cast<float>(getYMultiplyByDirection(d))};
}

// The cast drops the fraction, so heights 10.2 and 10.9 share order -10.
int calcWorldZOrder(float py) { return static_cast<int>(-py); }

} // namespace utmath
