/*
 * Loads a tile map and builds one child node per layer. The node owns the map, and its layer nodes
 * read tiles from it by index, so an id changed here shows at the next draw. tileRect() supplies
 * the position of each tile they draw.
 */
#include "engine/TileMapNode.h"

#include "engine/Log.h"

namespace pel {

Ptr<TileMapNode> TileMapNode::create(const std::string& path) {
    std::string error;
    std::optional<TmxMap> map = TmxMap::loadFile(path, error);
    if (!map) {
        log("TileMapNode: %s", error.c_str());
        return nullptr;
    }
    std::size_t slash = path.find_last_of('/');
    // The folder keeps its trailing slash, "maps/a.tmx" giving "maps/", so image names can be
    // appended directly.
    return make<TileMapNode>(std::move(*map), slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
}

bool TileMapNode::init(TmxMap map, std::string folder) {
    if (!Node::init()) return false;
    map_ = std::move(map);
    folder_ = std::move(folder);
    setContentSize(map_.contentSize());
    for (std::size_t i = 0; i < map_.layers().size(); ++i) {
        auto layer = make<TileLayerNode>(i, map_.layers()[i], getContentSize());
        addChild(layer, static_cast<int>(i));
        // Added in map order, so a layer's index in the map is also its index here, which
        // getLayer() relies on.
        layers_.push_back(std::move(layer));
    }
    return true;
}

TileLayerNode* TileMapNode::getLayer(std::string_view name) const {
    const int i = map_.layerIndex(name);
    if (i < 0 || static_cast<std::size_t>(i) >= layers_.size()) return nullptr;
    return layers_[static_cast<std::size_t>(i)].get();
}

uint32_t TileMapNode::getTileGid(const std::string& layer, int x, int y) const {
    const TmxLayer* l = map_.layer(layer);
    return l ? l->tileGid(x, y) : 0;
}

bool TileMapNode::setTileGid(const std::string& layer, int x, int y, uint32_t gid) {
    TmxLayer* l = map_.layer(layer);
    // Id 0 clears a cell and needs no tile set; any other id must belong to one.
    if (!l || (gid != 0 && !map_.tileSetFor(gid))) return false;
    return l->setTileGid(x, y, gid);
}

Rect TileMapNode::tileRect(int x, int y, const TmxTileSet& set) const {
    const float tw = static_cast<float>(map_.tileWidth()), th = static_cast<float>(map_.tileHeight());
    const float w = static_cast<float>(set.tileWidth), h = static_cast<float>(set.tileHeight);
    if (map_.orientation() == TmxMap::Orientation::Isometric) {
        // Bottom corner of the diamond: the projection of (x + 1, y + 1).
        float bottomX = tw / 2 * static_cast<float>(x - y + map_.height());
        float bottomY = th / 2 * static_cast<float>(map_.width() + map_.height() - 2 - x - y);
        // On a 10 by 10 map with 64 by 32 cells, tile (0,0) has its bottom corner at (320, 288).
        // Images are centred on that corner and grow upwards from it, so tall ones still stand on
        // their cell.
        return {bottomX - w / 2, bottomY, w, h};
    }
    // Rows count down from the top while y points up: with 10 rows 32 high, row 0 spans 288 to
    // 320.
    float top = static_cast<float>(map_.height() - y) * th;
    return {static_cast<float>(x) * tw, top - th, w, h};
}

} // namespace pel
