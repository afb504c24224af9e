/*
 * Draws one layer of a tile map, either whole in draw() or one x + y diagonal at a time in
 * drawDiagonal(). Both ask visibleTiles() for bounds on the cells and pass each cell within them
 * to drawTile(), which turns a tile id into an image, a source rectangle and a target rectangle.
 * The tiles are read from the parent TileMapNode on each call; the node itself keeps only the
 * layer's index. The public methods check the parent and the index, and visibleTiles() and
 * drawTile() rely on that having been done.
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
    // The clamp keeps the product within a byte; an opacity of 0.5 gives 127.5, which rounds to
    // 128.
    setOpacity(static_cast<uint8_t>(std::lround(std::clamp(layer.opacity, 0.0f, 1.0f) * 255)));
    setContentSize(mapSize);
    return true;
}

void TileLayerNode::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    const auto* owner = dynamic_cast<const TileMapNode*>(getParent());
    if (!owner || index_ >= owner->map().layers().size()) return;
    const Color4B tint{255, 255, 255, opacity};
    const Window seen = visibleTiles(renderer, world);
    // Rising y and then rising x put a tile after (x - 1, y) and (x, y - 1), so on an isometric
    // map nearer pictures cover farther ones.
    for (int y = seen.yMin; y <= seen.yMax; ++y)
        for (int x = seen.firstX(y); x <= seen.lastX(y); ++x) drawTile(renderer, world, tint, x, y);
}

TileLayerNode::Window TileLayerNode::visibleTiles(const Renderer& renderer, const Transform& world) const {
    const TmxMap& map = static_cast<const TileMapNode*>(getParent())->map();
    const int w = map.width(), h = map.height();
    // Starts as the whole map: 10 by 8 tiles give x - y from -7 to 9 and x + y from 0 to 16.
    Window window{0, w - 1, 0, h - 1, -(h - 1), w - 1, 0, w + h - 2};
    // The visible area in the layer's own space, and the largest tile picture.
    const Rect seen = world.inverse().applyToRect(renderer.visibleArea());
    float pictureW = 0, pictureH = 0;
    // Cells of different sets share one window, so it must allow for the largest picture of them
    // all.
    for (const TmxTileSet& set : map.tileSets()) {
        pictureW = std::max(pictureW, static_cast<float>(set.tileWidth));
        pictureH = std::max(pictureH, static_cast<float>(set.tileHeight));
    }
    const double tw = map.tileWidth(), th = map.tileHeight();
    // The divisions and casts below need finite bounds and a tile size above zero; otherwise the
    // whole map counts as visible.
    if (!std::isfinite(seen.minX()) || !std::isfinite(seen.maxX()) || !std::isfinite(seen.minY()) ||
        !std::isfinite(seen.maxY()) || tw <= 0 || th <= 0)
        return window;
    // Bounds widened by a tile on each side, kept within the map (and so within int).
    auto tighten = [](int& low, int& high, double from, double to) {
        low = static_cast<int>(std::max(static_cast<double>(low), std::floor(from) - 1));
        high = static_cast<int>(std::min(static_cast<double>(high), std::ceil(to) + 1));
    };
    const double left = seen.minX(), right = seen.maxX(), bottom = seen.minY(), top = seen.maxY();
    if (map.orientation() == TmxMap::Orientation::Isometric) {
        // Tile (x, y)'s picture (TileMapNode::tileRect) stands centred on x' = tw/2 (x - y + h) and
        // reaches from y' = th/2 (w + h - 2 - x - y) up by its height.
        tighten(window.dMin, window.dMax, (left - pictureW / 2) / (tw / 2) - h, (right + pictureW / 2) / (tw / 2) - h);
        // A larger x + y lies lower, so the area's top bounds the smallest sum and its bottom the
        // largest. With w = h = 10, th = 32, pictureH = 64 and an area from 0 to 160, the sums run
        // from 8 to 22, widened to 7 and 23, and the map's limit cuts 23 to 18.
        tighten(window.sMin, window.sMax, w + h - 2 - top / (th / 2), w + h - 2 - (bottom - pictureH) / (th / 2));
    } else {
        // Tile (x, y)'s picture reaches right from x' = x tw and up from y' = (h - 1 - y) th.
        tighten(window.xMin, window.xMax, (left - pictureW) / tw, right / tw);
        tighten(window.yMin, window.yMax, h - 1 - top / th, h - 1 - (bottom - pictureH) / th);
    }
    // The bounds not tightened above keep their whole-map values and so exclude nothing.
    return window;
}

int TileLayerNode::diagonals() const {
    const auto* owner = dynamic_cast<const TileMapNode*>(getParent());
    if (!owner || index_ >= owner->map().layers().size()) return 0;
    const TmxLayer& layer = owner->map().layers()[index_];
    // A layer of 10 by 8 has 17 diagonals, 0 to 16.
    return layer.width() > 0 && layer.height() > 0 ? layer.width() + layer.height() - 1 : 0;
}

void TileLayerNode::drawDiagonal(Renderer& renderer, const Transform& world, Color4B tint, int d) const {
    const auto* owner = dynamic_cast<const TileMapNode*>(getParent());
    if (!owner || index_ >= owner->map().layers().size()) return;
    const TmxLayer& layer = owner->map().layers()[index_];
    const Window seen = visibleTiles(renderer, world);
    if (d < seen.sMin || d > seen.sMax) return;
    // On the diagonal y = d - x, so x - y = 2x - d.
    const int first = std::max({0, d - layer.height() + 1, seen.xMin, d - seen.yMax, (seen.dMin + d + 1) / 2});
    // The lower bound on x halves rounding up, the upper one rounding down. For d = 5 and x - y
    // from -2 to 2, first is (-2 + 5 + 1) / 2 = 2 and last is (2 + 5) / 2 = 3: tiles (2, 3) and
    // (3, 2).
    const int last = std::min({d, layer.width() - 1, seen.xMax, d - seen.yMin, (seen.dMax + d) / 2});
    for (int x = first; x <= last; ++x) drawTile(renderer, world, tint, x, d - x);
}

void TileLayerNode::drawTile(Renderer& renderer, const Transform& world, Color4B tint, int x, int y) const {
    const auto* owner = static_cast<const TileMapNode*>(getParent());
    const TmxMap& map = owner->map();
    // A cell off the layer reads as 0 and draws nothing, so a layer smaller than the map's window
    // does no harm.
    uint32_t gid = map.layers()[index_].tileGid(x, y);
    const TmxTileSet* set = gid ? map.tileSetFor(gid) : nullptr;
    if (!set) return;
    int local = static_cast<int>(gid) - set->firstGid;
    if (set->image.empty()) {
        auto single = set->tileImages.find(local);
        if (single == set->tileImages.end()) return;
        Rect whole{0, 0, static_cast<float>(set->tileWidth), static_cast<float>(set->tileHeight)};
        renderer.drawImage(owner->imageFolder() + single->second, whole, owner->tileRect(x, y, *set), world, tint);
        return;
    }
    // At least one column, as the next line divides by it.
    int columns = set->columns > 0 ? set->columns : 1;
    int column = local % columns, row = local / columns;
    // Cells are counted from the atlas's top; source rectangles have y up from its bottom.
    float left = static_cast<float>(set->margin) + static_cast<float>(column) * static_cast<float>(set->tileWidth + set->spacing);
    float top = static_cast<float>(set->margin) + static_cast<float>(row) * static_cast<float>(set->tileHeight + set->spacing);
    // With 32 by 32 tiles, 4 columns, margin 1, spacing 2 and an image 68 high, local id 6 is
    // column 2, row 1: left = 1 + 2 * 34 = 69, top = 1 + 34 = 35, and the source's y is 68 - 35 -
    // 32 = 1.
    Rect source{left, static_cast<float>(set->imageHeight) - top - static_cast<float>(set->tileHeight),
                static_cast<float>(set->tileWidth), static_cast<float>(set->tileHeight)};
    renderer.drawImage(owner->imageFolder() + set->image, source, owner->tileRect(x, y, *set), world, tint);
}

} // namespace pel
