#pragma once
// Tile <-> pixel geometry of the restaurant map: 32 x 32 isometric tiles of 128 x 64 px, tile
// (0, 0) at the top corner, pixel origin at the bottom-left of the map's 4096 x 2048 bounds, y up.

#include "engine/Geometry.h"
#include "app/eDirection.h"

namespace utmath {

// The map's tiles along each axis, one tile's diamond in pixels, and the map's pixel bounds.
constexpr int kMapTiles = 32;
constexpr float kTileWidth = 128, kTileHeight = 64;
constexpr pel::Size kMapSize{kMapTiles * kTileWidth, kMapTiles * kTileHeight};

// The pixel point a world object on tile (x, y) stands on: the bottom corner of its diamond.
pel::Vec2 calcPxPosCenter(float x, float y);
pel::Vec2 calcPxPosCenter(pel::Vec2 tile);

// Continuous tile coordinates of a pixel point; rounding both down gives the tile under it.
// Inverse of the projection, so calcTilePosCenter(calcPxPosCenter(x, y)) is (x + 1, y + 1).
pel::Vec2 calcTilePosCenter(float px, float py);

// `tile` moved `distance` whole steps along `d` (no rounding, no bounds check).
pel::Vec2 calcTileStep(pel::Vec2 tile, eDirection d, float distance);

// Draw order in the world layer for an object at pixel height `py`: lower on screen is in front.
int calcWorldZOrder(float py);

} // namespace utmath
