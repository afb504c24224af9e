#include "engine/TileLayerNode.h"

#include "engine/Renderer.h"
#include "engine/TileMapNode.h"

#include <algorithm>
#include <cmath>

namespace pel {

bool TileLayerNode::init(std::size_t index, const TmxLayer& layer, Size mapSize) {
    if (!Node::init()) return false;
    index_ = index;
    setName(layer.name());
    setVisible(layer.visible);
    setOpacity(static_cast<uint8_t>(std::lround(std::clamp(layer.opacity, 0.0f, 1.0f) * 255)));
    setContentSize(mapSize);
    return true;
}

void TileLayerNode::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    const auto* owner = dynamic_cast<const TileMapNode*>(getParent());
    if (!owner || index_ >= owner->map().layers().size()) return;
    const TmxMap& map = owner->map();
    const TmxLayer& layer = map.layers()[index_];
    const Color4B tint{255, 255, 255, opacity};
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            uint32_t gid = layer.tileGid(x, y);
            const TmxTileSet* set = gid ? map.tileSetFor(gid) : nullptr;
            if (!set) continue;
            int local = static_cast<int>(gid) - set->firstGid;
            if (set->image.empty()) {
                auto single = set->tileImages.find(local);
                if (single == set->tileImages.end()) continue;
                Rect whole{0, 0, static_cast<float>(set->tileWidth), static_cast<float>(set->tileHeight)};
                renderer.drawImage(owner->imageFolder() + single->second, whole, owner->tileRect(x, y, *set), world, tint);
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
            renderer.drawImage(owner->imageFolder() + set->image, source, owner->tileRect(x, y, *set), world, tint);
        }
    }
}

} // namespace pel
