#pragma once
// A tile map in the scene graph: shows the layers of a TmxMap from the tile sets' atlas images. Each
// layer is drawn by its own child node whose z-order is the layer's place in the map's order (0 for the
// first), so a node added at a layer's z-order draws over that layer and under the next one.
// The node's content size is the map's bounds; (0, 0) is their bottom-left corner.
// Isometric maps put tile (0, 0) at the top corner; a tile's picture stands on the bottom corner
// of its diamond and may rise above it (trees). Tile ids can be changed while the map is shown.

#include "engine/Node.h"
#include "engine/TileLayerNode.h"
#include "engine/TmxMap.h"

#include <string>
#include <vector>

namespace pel {

class TileMapNode : public Node {
public:
    // Loads a map file (resource path); nullptr and a log line naming the file when it is broken.
    static Ptr<TileMapNode> create(const std::string& path);
    // Shows a map already read; `folder` is where its tile-set images live ("" for the resource root).
    using Node::init;
    bool init(TmxMap map, std::string folder);

    // The tiles shown. Another map put in its place keeps the layer nodes, which draw its layers by
    // position: give it the same layers (the tiles as read, say).
    TmxMap& map() { return map_; }
    const TmxMap& map() const { return map_; }
    // The node drawing the named layer, or null.
    TileLayerNode* getLayer(std::string_view name) const;
    // Where the tile-set images are found.
    const std::string& imageFolder() const { return folder_; }
    // The tile id on the named layer (0 when empty, off the layer or the layer is unknown).
    uint32_t getTileGid(const std::string& layer, int x, int y) const;
    // Sets a tile id (0 empties the cell); false when the layer is unknown, the cell off the layer,
    // or the id belongs to no tile set.
    bool setTileGid(const std::string& layer, int x, int y, uint32_t gid);

    // Where the picture of tile (x, y) goes in node space, for a tile set's cell size.
    Rect tileRect(int x, int y, const TmxTileSet& set) const;

private:
    TmxMap map_;
    std::string folder_;
    std::vector<Ptr<TileLayerNode>> layers_; // in the map's order
};

} // namespace pel
