#pragma once
// One tile layer of a tile map, drawn as a child of its TileMapNode. The map gives each layer the
// z-order of its place in the map's drawing order, so other nodes can go between two layers. The node
// draws the tiles its map holds at the time (changed tile ids show at once) and shows, hides and fades
// like any node.

#include "engine/Node.h"
#include "engine/TmxMap.h"

#include <cstddef>

namespace pel {

class TileLayerNode : public Node {
public:
    // Layer `index` of the map it is added to; takes the layer's name, visibility and opacity.
    using Node::init;
    bool init(std::size_t index, const TmxLayer& layer, Size mapSize);

    std::size_t layerIndex() const { return index_; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    std::size_t index_ = 0;
};

} // namespace pel
