#include "engine/TileMapNode.h"

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace pel {

Ptr<TileMapNode> TileMapNode::create(const std::string& path) {
    std::string error;
    std::optional<TmxMap> map = TmxMap::loadFile(path, error);
    if (!map) {
        log("TileMapNode: %s", error.c_str());
        return nullptr;
    }
    std::size_t slash = path.find_last_of('/');
    return make<TileMapNode>(std::move(*map), slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
}

bool TileMapNode::init(TmxMap map, std::string folder) {
    if (!Node::init()) return false;
    map_ = std::move(map);
    folder_ = std::move(folder);
    setContentSize(map_.contentSize());
    return true;
}

uint32_t TileMapNode::getTileGid(const std::string& layer, int x, int y) const {
    const TmxLayer* l = map_.layer(layer);
    return l ? l->tileGid(x, y) : 0;
}

bool TileMapNode::setTileGid(const std::string& layer, int x, int y, uint32_t gid) {
    TmxLayer* l = map_.layer(layer);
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
        return {bottomX - w / 2, bottomY, w, h};
    }
    float top = static_cast<float>(map_.height() - y) * th;
    return {static_cast<float>(x) * tw, top - th, w, h};
}

void TileMapNode::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    for (const TmxLayer& layer : map_.layers()) {
        if (!layer.visible) continue;
        Color4B tint{255, 255, 255, static_cast<uint8_t>(layer.opacity * static_cast<float>(opacity))};
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x) {
                uint32_t gid = layer.tileGid(x, y);
                const TmxTileSet* set = gid ? map_.tileSetFor(gid) : nullptr;
                if (!set) continue;
                int local = static_cast<int>(gid) - set->firstGid;
                if (set->image.empty()) {
                    auto single = set->tileImages.find(local);
                    if (single == set->tileImages.end()) continue;
                    Rect whole{0, 0, static_cast<float>(set->tileWidth), static_cast<float>(set->tileHeight)};
                    renderer.drawImage(folder_ + single->second, whole, tileRect(x, y, *set), world, tint);
                    continue;
                }
                int columns = set->columns > 0 ? set->columns : 1;
                int column = local % columns, row = local / columns;
                // Cells are counted from the atlas's top; source rectangles have y up from its bottom.
                float left = static_cast<float>(set->margin) +
                             static_cast<float>(column) * static_cast<float>(set->tileWidth + set->spacing);
                float top = static_cast<float>(set->margin) +
                            static_cast<float>(row) * static_cast<float>(set->tileHeight + set->spacing);
                Rect source{left, static_cast<float>(set->imageHeight) - top - static_cast<float>(set->tileHeight),
                            static_cast<float>(set->tileWidth), static_cast<float>(set->tileHeight)};
                renderer.drawImage(folder_ + set->image, source, tileRect(x, y, *set), world, tint);
            }
        }
    }
}

} // namespace pel
