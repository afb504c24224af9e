#pragma once
// A tile map in the scene graph: draws the layers of a TmxMap, in their order, from the tile sets'
// atlas images. The node's content size is the map's bounds; (0, 0) is their bottom-left corner.
// Isometric maps put tile (0, 0) at the top corner; a tile's picture stands on the bottom corner
// of its diamond and may rise above it (trees). Tile ids can be changed while the map is shown.

#include "engine/Node.h"
#include "engine/TmxMap.h"

#include <string>

namespace pel {

class TileMapNode : public Node {
public:
    // Loads a map file (resource path); nullptr and a log line naming the file when it is broken.
    static Ptr<TileMapNode> create(const std::string& path);
    // Shows a map already read; `folder` is where its tile-set images live ("" for the resource root).
    using Node::init;
    bool init(TmxMap map, std::string folder);

    TmxMap& map() { return map_; }
    const TmxMap& map() const { return map_; }
    // The tile id on the named layer (0 when empty, off the layer or the layer is unknown).
    uint32_t getTileGid(const std::string& layer, int x, int y) const;
    // Sets a tile id (0 empties the cell); false when the layer is unknown, the cell off the layer,
    // or the id belongs to no tile set.
    bool setTileGid(const std::string& layer, int x, int y, uint32_t gid);

    // Where the picture of tile (x, y) goes in node space, for a tile set's cell size.
    Rect tileRect(int x, int y, const TmxTileSet& set) const;

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    TmxMap map_;
    std::string folder_;
};

} // namespace pel
