#pragma once
// One tile layer of a tile map, drawn as a child of its TileMapNode. The map gives each layer the
// z-order of its place in the map's drawing order, so other nodes can go between two layers. The node
// draws the tiles its map holds at the time (changed tile ids show at once) and shows, hides and fades
// like any node.
//
// Tiles that stand up from the ground (trees) may instead be drawn by another node among its own
// children, nearer ones over farther ones (Node::setDrawnBy): that node draws the layer one diagonal
// (x + y) at a time.
//
// Only the tiles whose pictures may meet the renderer's visible area are handed to it, so the
// largest map costs what its tiles on the screen cost.

#include "engine/Node.h"
#include "engine/TmxMap.h"

#include <algorithm>
#include <cstddef>

namespace pel {

class TileLayerNode : public Node {
public:
    // Layer `index` of the map it is added to; takes the layer's name, visibility and opacity.
    using Node::init;
    bool init(std::size_t index, const TmxLayer& layer, Size mapSize);

    std::size_t layerIndex() const { return index_; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

    // Diagonals of the layer: tiles with x + y = d for d from 0 to diagonals() - 1, back to front on an
    // isometric map.
    int diagonals() const;
    // Draws the tiles of diagonal `d`, left to right, tinted by `tint` (alpha: the opacity).
    void drawDiagonal(Renderer& renderer, const Transform& world, Color4B tint, int d) const;
private:
    // Bounds on the tiles that may show: on x, on y, on x - y and on x + y (inclusive).
    struct Window {
        int xMin, xMax, yMin, yMax, dMin, dMax, sMin, sMax;
        int firstX(int y) const { return std::max({xMin, dMin + y, sMin - y}); }
        int lastX(int y) const { return std::min({xMax, dMax + y, sMax - y}); }
    };
    Window visibleTiles(const Renderer& renderer, const Transform& world) const;
    void drawTile(Renderer& renderer, const Transform& world, Color4B tint, int x, int y) const;

    std::size_t index_ = 0;
};

} // namespace pel
