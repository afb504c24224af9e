/*
 * Draws one layer of the parent map, either whole, row by row, or one diagonal at a time for
 * another node. The layer stores just its index and looks the tiles up through the parent on each
 * call. Both routes check the parent and the index, then end in drawTile(), which turns a tile id
 * into an image, a source rectangle and a place on the map.
 */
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
    // Clamping keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
    setOpacity(static_cast<uint8_t>(std::lround(std::clamp(layer.opacity, 0.0f, 1.0f) * 255)));
    setContentSize(mapSize);
    return true;
}

void TileLayerNode::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    const auto* owner = dynamic_cast<const TileMapNode*>(getParent());
    if (!owner || index_ >= owner->map().layers().size()) return;
    const TmxLayer& layer = owner->map().layers()[index_];
    const Color4B tint{255, 255, 255, opacity};
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) drawTile(renderer, world, tint, x, y);
}

int TileLayerNode::diagonals() const {
    const auto* owner = dynamic_cast<const TileMapNode*>(getParent());
    if (!owner || index_ >= owner->map().layers().size()) return 0;
    const TmxLayer& layer = owner->map().layers()[index_];
    // A layer 4 wide and 3 high has 6 diagonals, 0 to 5.
    return layer.width() > 0 && layer.height() > 0 ? layer.width() + layer.height() - 1 : 0;
}

void TileLayerNode::drawDiagonal(Renderer& renderer, const Transform& world, Color4B tint, int d) const {
    const auto* owner = dynamic_cast<const TileMapNode*>(getParent());
    if (!owner || index_ >= owner->map().layers().size()) return;
    const TmxLayer& layer = owner->map().layers()[index_];
    // The bounds keep both x and d - x inside the layer. With width 4, height 3 and d = 4, x runs
    // from 2 to 3, giving tiles (2,2) and (3,1).
    for (int x = std::max(0, d - layer.height() + 1); x <= std::min(d, layer.width() - 1); ++x)
        drawTile(renderer, world, tint, x, d - x);
}

// The unchecked cast and index rely on the caller having verified both.
void TileLayerNode::drawTile(Renderer& renderer, const Transform& world, Color4B tint, int x, int y) const {
    const auto* owner = static_cast<const TileMapNode*>(getParent());
    const TmxMap& map = owner->map();
    uint32_t gid = map.layers()[index_].tileGid(x, y);
    const TmxTileSet* set = gid ? map.tileSetFor(gid) : nullptr;
    if (!set) return;
    int local = static_cast<int>(gid) - set->firstGid;
    // Without a shared atlas, each tile has its own image, found by its local id.
    if (set->image.empty()) {
        auto single = set->tileImages.find(local);
        if (single == set->tileImages.end()) return;
        Rect whole{0, 0, static_cast<float>(set->tileWidth), static_cast<float>(set->tileHeight)};
        renderer.drawImage(owner->imageFolder() + single->second, whole, owner->tileRect(x, y, *set), world, tint);
        return;
    }
    int columns = set->columns > 0 ? set->columns : 1;
    int column = local % columns, row = local / columns;
    // Cells are counted from the atlas's top; source rectangles have y up from its bottom.
    float left = static_cast<float>(set->margin) + static_cast<float>(column) * static_cast<float>(set->tileWidth + set->spacing);
    float top = static_cast<float>(set->margin) + static_cast<float>(row) * static_cast<float>(set->tileHeight + set->spacing);
    // With 8 columns, 32-pixel tiles, no margin or spacing and an atlas 256 high, local id 9 is
    // column 1, row 1: left 32, top 32, source y 256 - 32 - 32 = 192.
    Rect source{left, static_cast<float>(set->imageHeight) - top - static_cast<float>(set->tileHeight),
                static_cast<float>(set->tileWidth), static_cast<float>(set->tileHeight)};
    renderer.drawImage(owner->imageFolder() + set->image, source, owner->tileRect(x, y, *set), world, tint);
}

} // namespace pel
