#pragma once
// A tile map in the TMX format, as plain data: map size, tile size, tile sets and named tile
// layers whose tile ids can be read and changed. Drawing is left to the tile-map node.
//
// Layer data may be CSV, base64 (uncompressed) or one <tile gid=".."/> element per tile. Tile
// ids are global: 0 is an empty cell, a tile set owns the ids firstGid .. firstGid + tileCount - 1.
// The flip bits of a stored id are kept in the layer but never part of the id it reports.

#include "engine/Geometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel {

struct TmxTileSet {
    int firstGid = 1;
    std::string name;
    int tileWidth = 0, tileHeight = 0;
    int tileCount = 0;
    int columns = 0;
    int spacing = 0, margin = 0;
    std::string image; // the atlas image of the whole set, empty for a set of single images
    int imageWidth = 0, imageHeight = 0;
    std::map<int, std::string> tileImages; // local id -> image, for a set of single images
    std::map<int, std::string> tileTypes;  // local id -> the "type" (or "class") of a tile

    bool ownsGid(uint32_t gid) const {
        return gid >= static_cast<uint32_t>(firstGid) && gid < static_cast<uint32_t>(firstGid + tileCount);
    }
};

class TmxLayer {
public:
    static constexpr uint32_t kFlipBits = 0xF0000000u;

    TmxLayer(std::string name, int width, int height, std::vector<uint32_t> cells);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool visible = true;
    float opacity = 1.0f;

    bool contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    // The tile id at (x, y) without flip bits; 0 for an empty cell or a cell off the layer.
    uint32_t tileGid(int x, int y) const;
    // The flip bits stored with the tile at (x, y).
    uint32_t tileFlags(int x, int y) const;
    // Sets (x, y) to `gid` (0 empties it) and clears its flip bits; false if off the layer.
    bool setTileGid(int x, int y, uint32_t gid);

private:
    std::string name_;
    int width_, height_;
    std::vector<uint32_t> cells_; // row by row: index y * width + x
};

class TmxMap {
public:
    enum class Orientation { Orthogonal, Isometric, Staggered, Hexagonal };

    static constexpr std::uintmax_t kLargestFile = 16u << 20; // bytes

    // Reads a map file (a resource path or an absolute path) of at most kLargestFile bytes. On failure returns nothing and sets `error` to a message that starts
    // with the file's name.
    static std::optional<TmxMap> loadFile(const std::string& path, std::string& error);
    // Parses map text; `sourceName` names it in error messages.
    static std::optional<TmxMap> parse(std::string_view text, const std::string& sourceName, std::string& error);

    Orientation orientation() const { return orientation_; }
    int width() const { return width_; }   // in tiles
    int height() const { return height_; } // in tiles
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    // The map's bounds in pixels.
    Size contentSize() const;

    const std::vector<TmxTileSet>& tileSets() const { return tileSets_; }
    // The tile set that owns `gid` (flip bits ignored), or null.
    const TmxTileSet* tileSetFor(uint32_t gid) const;

    // Layers in drawing order, first drawn first.
    const std::vector<TmxLayer>& layers() const { return layers_; }
    TmxLayer* layer(std::string_view name);
    const TmxLayer* layer(std::string_view name) const;
    // Position of the named layer in drawing order, or -1.
    int layerIndex(std::string_view name) const;

private:
    friend class TmxReader;

    Orientation orientation_ = Orientation::Orthogonal;
    int width_ = 0, height_ = 0;
    int tileWidth_ = 0, tileHeight_ = 0;
    std::vector<TmxTileSet> tileSets_;
    std::vector<TmxLayer> layers_;
};

} // namespace pel
