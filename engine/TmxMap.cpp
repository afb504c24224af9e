/*
 * Turns TMX text into a checked TmxMap and answers lookups by cell, tile id and layer name.
 * loadFile reads the text and hands it to parse, which runs a TmxReader over the document: header,
 * tile sets, their id ranges, then layers. Each step checks its input against what earlier steps
 * stored in the map, so the order matters. The first failure writes the shared error string, and
 * its false travels up until read returns nothing, so a caller does not receive a half-read map.
 */
#include "engine/TmxMap.h"

#include "engine/FileSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>

namespace pel {

// Takes the cells as given: `cells` must hold width * height entries, because the accessors check
// only the coordinates before indexing. The reader compares the two sizes before it builds a
// layer.
TmxLayer::TmxLayer(std::string name, int width, int height, std::vector<uint32_t> cells)
    : name_(std::move(name)), width_(width), height_(height), cells_(std::move(cells)) {}

uint32_t TmxLayer::tileGid(int x, int y) const {
    return contains(x, y) ? cells_[static_cast<std::size_t>(y * width_ + x)] & ~kFlipBits : 0;
}

// The bits come back in place, not shifted down: a stored 0x20000005 reports flags 0x20000000 here
// and id 5 from tileGid.
uint32_t TmxLayer::tileFlags(int x, int y) const {
    return contains(x, y) ? cells_[static_cast<std::size_t>(y * width_ + x)] & kFlipBits : 0;
}

// Whether a tile set owns `gid` is not checked here, since a layer does not know the map's tile
// sets; the caller has to check that.
bool TmxLayer::setTileGid(int x, int y, uint32_t gid) {
    if (!contains(x, y)) return false;
    cells_[static_cast<std::size_t>(y * width_ + x)] = gid & ~kFlipBits;
    return true;
}

Size TmxMap::contentSize() const {
    if (orientation_ == Orientation::Isometric) {
        // Each step along either axis moves half a tile sideways and half a tile down, so both
        // sides of the bounds grow with width + height. A 10 x 6 map of 64 x 32 tiles has diagonal
        // 8 and measures 512 x 256.
        float diagonal = static_cast<float>(width_ + height_) / 2.0f;
        return {diagonal * static_cast<float>(tileWidth_), diagonal * static_cast<float>(tileHeight_)};
    }
    return {static_cast<float>(width_) * static_cast<float>(tileWidth_),
            static_cast<float>(height_) * static_cast<float>(tileHeight_)};
}

// Id 0 gives null, because the reader accepts no firstGid below 1. The ranges of a map it has read
// do not overlap, so the first match is the only one.
const TmxTileSet* TmxMap::tileSetFor(uint32_t gid) const {
    gid &= ~TmxLayer::kFlipBits;
    for (const TmxTileSet& set : tileSets_)
        if (set.ownsGid(gid)) return &set;
    return nullptr;
}

// The pointer leads into layers_, so fetch it again after another map has been assigned to this
// one.
TmxLayer* TmxMap::layer(std::string_view name) {
    int index = layerIndex(name);
    return index < 0 ? nullptr : &layers_[static_cast<std::size_t>(index)];
}

const TmxLayer* TmxMap::layer(std::string_view name) const {
    int index = layerIndex(name);
    return index < 0 ? nullptr : &layers_[static_cast<std::size_t>(index)];
}

// Compares the exact name. The reader refuses a second layer of the same name, so the first hit is
// unambiguous.
int TmxMap::layerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name() == name) return static_cast<int>(i);
    return -1;
}

// The largest tile id the bits beside the flip bits can hold. Every number a map states stays at or
// below it, so sums and products of them cannot overflow.
constexpr int kLargestNumber = static_cast<int>(~TmxLayer::kFlipBits);

// Both ends are allowed values.
struct Range {
    int minimum, maximum;
};
// A firstgid uses kPositive because id 0 means an empty cell. kAny lets 0 through, which the
// optional tile-set numbers use for "not stated".
constexpr Range kAny{0, kLargestNumber}, kPositive{1, kLargestNumber};
// Every cell of every layer is looked at each frame, and a tile is drawn per cell: sizes beyond these
// make a frame take seconds, sizes below make a screen of thousands of tiles.
constexpr Range kMapTiles{1, 256}, kTilePixels{8, 1024};

// Reads one map document into a TmxMap; the first problem found becomes the error message.
class TmxReader {
public:
    // Keeps references to both strings, so they must outlive the reader; parse uses it within a
    // single expression.
    TmxReader(const std::string& sourceName, std::string& error) : source_(sourceName), error_(error) {}

    std::optional<TmxMap> read(std::string_view text) {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
        if (!parsed) {
            fail("not a valid XML document (" + std::string(parsed.description()) + " at line " +
                 std::to_string(lineOf(text, static_cast<std::size_t>(parsed.offset))) + ")");
            return std::nullopt;
        }
        pugi::xml_node root = doc.child("map");
        if (!root) {
            fail("no <map> element");
            return std::nullopt;
        }
        TmxMap map;
        if (!readMapHeader(root, map)) return std::nullopt;
        // Tile sets are read before any layer, wherever they stand in the document, because
        // readLayer looks up the owner of each tile id.
        for (pugi::xml_node set : root.children("tileset"))
            if (!readTileSet(set, map)) return std::nullopt;
        if (!checkTileSetRanges(map) || !readLayers(root, map)) return std::nullopt;
        return map;
    }

private:
    // Returns false so that a check can report and stop in one statement.
    bool fail(const std::string& message) {
        error_ = source_ + ": " + message;
        return false;
    }

    static std::size_t lineOf(std::string_view text, std::size_t offset) {
        offset = std::min(offset, text.size());
        return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    }

    // Reads an integer attribute within `range`; `fallback` when it is absent and optional.
    bool readInt(pugi::xml_node node, const char* name, Range range, int& out, std::optional<int> fallback = {}) {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            // The fallback is taken as it is, without the range check.
            if (fallback) {
                out = *fallback;
                return true;
            }
            return fail("<" + std::string(node.name()) + "> lacks the attribute \"" + name + "\"");
        }
        std::string_view value = attribute.value();
        auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), out);
        // The whole value must be consumed, so "32px" and "32.5" fail, as do an empty value and
        // one too large for an int. A number that parses but lies outside the range has already
        // been written to `out`, so callers must not use `out` after false.
        if (status != std::errc() || end != value.data() + value.size() || out < range.minimum || out > range.maximum)
            return fail("attribute \"" + std::string(name) + "\" of <" + node.name() + "> is \"" +
                        std::string(value) + "\", expected an integer from " + std::to_string(range.minimum) + " to " +
                        std::to_string(range.maximum));
        return true;
    }

    // A picture a tile set names: a file beside the map, never a path that leaves the map's folder.
    bool readImageSource(pugi::xml_node image, const std::string& set, std::string& out) {
        const std::string source = image.attribute("source").value();
        if (source.empty()) return fail("tile set \"" + set + "\" has an image without a source");
        std::optional<std::string> safe = FileSystem::safeRelative(source);
        if (!safe) return fail("tile set \"" + set + "\" names the picture \"" + source +
                               "\", which is absolute or leaves the map's folder");
        // Stores the path as safeRelative returned it, not the text from the document.
        out = *safe;
        return true;
    }

    bool readMapHeader(pugi::xml_node root, TmxMap& map) {
        static constexpr std::pair<const char*, TmxMap::Orientation> kOrientations[] = {
            {"orthogonal", TmxMap::Orientation::Orthogonal},
            {"isometric", TmxMap::Orientation::Isometric},
            {"staggered", TmxMap::Orientation::Staggered},
            {"hexagonal", TmxMap::Orientation::Hexagonal}};
        std::string_view orientation = root.attribute("orientation").value();
        auto known = std::find_if(std::begin(kOrientations), std::end(kOrientations),
                                  [&](const auto& entry) { return orientation == entry.first; });
        // A missing attribute reads as an empty string, matches no entry and is refused here too.
        if (known == std::end(kOrientations))
            return fail("unknown map orientation \"" + std::string(orientation) + "\"");
        map.orientation_ = known->second;
        if (root.attribute("infinite").as_int() != 0) return fail("infinite maps are not supported");
        // The chain stops at the first attribute that fails, so its message is not overwritten by
        // a later one.
        return readInt(root, "width", kMapTiles, map.width_) && readInt(root, "height", kMapTiles, map.height_) &&
               readInt(root, "tilewidth", kTilePixels, map.tileWidth_) &&
               readInt(root, "tileheight", kTilePixels, map.tileHeight_);
    }

    bool readTileSet(pugi::xml_node node, TmxMap& map) {
        TmxTileSet set;
        if (!readInt(node, "firstgid", kPositive, set.firstGid)) return false;
        if (node.attribute("source"))
            return fail(std::string("tile set file \"") + node.attribute("source").value() +
                        "\" is not supported; embed the tile set in the map");
        set.name = node.attribute("name").value();
        // This is the set's own cell size, which may differ from the map's. The last four numbers
        // are optional and become 0 when absent.
        if (!readInt(node, "tilewidth", kTilePixels, set.tileWidth) ||
            !readInt(node, "tileheight", kTilePixels, set.tileHeight) ||
            !readInt(node, "spacing", kAny, set.spacing, 0) || !readInt(node, "margin", kAny, set.margin, 0) ||
            !readInt(node, "columns", kAny, set.columns, 0) || !readInt(node, "tilecount", kAny, set.tileCount, 0))
            return false;
        if (pugi::xml_node image = node.child("image")) {
            if (!readImageSource(image, set.name, set.image)) return false;
            if (!readInt(image, "width", kAny, set.imageWidth, 0) || !readInt(image, "height", kAny, set.imageHeight, 0))
                return false;
        }
        for (pugi::xml_node tile : node.children("tile")) {
            int id = 0;
            if (!readInt(tile, "id", kAny, id)) return false;
            // "type" wins whenever it is present, even if empty; "class" is read only without it.
            std::string type = tile.attribute("type") ? tile.attribute("type").value() : tile.attribute("class").value();
            if (!type.empty()) set.tileTypes[id] = type;
            // Indexing tileImages creates the entry before the source is checked. A failed check
            // abandons the whole set, so the empty entry does not reach the map.
            if (pugi::xml_node image = tile.child("image"); image && !readImageSource(image, set.name, set.tileImages[id]))
                return false;
        }
        // A stated count wins over a computed one. The sum is kept in long long because an atlas
        // with huge stated dimensions can yield more tiles than an int holds.
        long long tileCount = set.tileCount != 0 ? set.tileCount : countTiles(set);
        if (tileCount == 0) return fail("tile set \"" + set.name + "\" has no tiles");
        // The last id is firstGid + tileCount - 1. With firstGid 1, a count of 268435455 just
        // fits; with firstGid 2 it is refused. Past this check the count fits an int, and the sum
        // in ownsGid cannot overflow.
        if (set.firstGid + tileCount - 1 > kLargestNumber)
            return fail("tile set \"" + set.name + "\" numbers its tiles beyond the largest tile id " +
                        std::to_string(kLargestNumber));
        set.tileCount = static_cast<int>(tileCount);
        // The maps are sorted by local id, so the last key is the highest. Local ids start at 0: a
        // set of 4 tiles may describe 0 to 3, and 4 is already beyond.
        auto beyond = [&](const auto& entries) { return !entries.empty() && entries.rbegin()->first >= set.tileCount; };
        if (beyond(set.tileTypes) || beyond(set.tileImages))
            return fail("tile set \"" + set.name + "\" describes a tile beyond its " + std::to_string(set.tileCount) + " tiles");
        map.tileSets_.push_back(std::move(set));
        return true;
    }

    // Tile count of a set that does not state it: what its atlas holds, or its highest single image.
    static long long countTiles(const TmxTileSet& set) {
        if (!set.image.empty()) {
            // The last tile in a row has no gap after it, so one spacing is added before dividing.
            // Width 265, margin 1, spacing 1 and tile width 32 give (265 - 2 + 1) / 33 = 8. The
            // divisor is at least 8, since tile sizes start there.
            int across = (set.imageWidth - 2 * set.margin + set.spacing) / (set.tileWidth + set.spacing);
            int down = (set.imageHeight - 2 * set.margin + set.spacing) / (set.tileHeight + set.spacing);
            // A margin wider than the picture makes a count negative. Each is raised to 0 first,
            // otherwise two negative counts would multiply to a positive one.
            return static_cast<long long>(std::max(across, 0)) * std::max(down, 0);
        }
        // Gaps in the numbering count as tiles: images for ids 0, 1 and 7 give 8.
        return set.tileImages.empty() ? 0 : set.tileImages.rbegin()->first + 1;
    }

    bool checkTileSetRanges(TmxMap& map) {
        auto& sets = map.tileSets_;
        // Once sorted by firstGid, comparing neighbours is enough to find any overlap. A set with
        // firstGid 1 and 100 tiles needs the next to start at 101 or later; gaps between sets are
        // allowed.
        std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.firstGid < b.firstGid; });
        for (std::size_t i = 1; i < sets.size(); ++i)
            if (sets[i].firstGid < sets[i - 1].firstGid + sets[i - 1].tileCount)
                return fail("tile sets \"" + sets[i - 1].name + "\" and \"" + sets[i].name + "\" share tile ids");
        return true;
    }

    // Tile layers in document order, also those inside layer groups.
    bool readLayers(pugi::xml_node parent, TmxMap& map) {
        // Groups are entered where they stand, so their layers take their place in the drawing
        // order. Elements of other kinds are skipped.
        for (pugi::xml_node node : parent.children()) {
            std::string_view kind = node.name();
            if (kind == "group" && !readLayers(node, map)) return false;
            if (kind == "layer" && !readLayer(node, map)) return false;
        }
        return true;
    }

    bool readLayer(pugi::xml_node node, TmxMap& map) {
        std::string name = node.attribute("name").value();
        if (name.empty()) return fail("a tile layer has no name");
        // Checks against all layers read so far, so names must be unique across groups too;
        // lookups by name depend on it.
        if (map.layerIndex(name) >= 0) return fail("two tile layers are named \"" + name + "\"");
        int width = 0, height = 0;
        if (!readInt(node, "width", kMapTiles, width) || !readInt(node, "height", kMapTiles, height)) return false;
        if (width != map.width_ || height != map.height_)
            return fail("layer \"" + name + "\" is " + std::to_string(width) + " x " + std::to_string(height) +
                        " tiles, the map " + std::to_string(map.width_) + " x " + std::to_string(map.height_));
        pugi::xml_node data = node.child("data");
        if (!data) return fail("layer \"" + name + "\" has no <data>");
        std::vector<uint32_t> cells;
        if (!readCells(data, name, cells)) return false;
        std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        // tileGid indexes by coordinates alone, so a layer with too few cells would be read past
        // its end.
        if (cells.size() != expected)
            return fail("layer \"" + name + "\" holds " + std::to_string(cells.size()) + " tiles, expected " +
                        std::to_string(expected));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            uint32_t gid = cells[i] & ~TmxLayer::kFlipBits;
            // Flip bits are masked only for this check and stay in the stored cell. The position
            // comes back from the index: at width 10, cell 23 is (3, 2).
            if (gid != 0 && !map.tileSetFor(gid))
                return fail("layer \"" + name + "\": tile id " + std::to_string(gid) + " at (" +
                            std::to_string(i % static_cast<std::size_t>(width)) + ", " +
                            std::to_string(i / static_cast<std::size_t>(width)) + ") belongs to no tile set");
        }
        // `name` and `cells` are moved from here on, so the checks that quote them have to come
        // earlier.
        TmxLayer layer(std::move(name), width, height, std::move(cells));
        layer.visible = node.attribute("visible").as_int(1) != 0;
        layer.opacity = node.attribute("opacity").as_float(1.0f);
        map.layers_.push_back(std::move(layer));
        return true;
    }

    bool readCells(pugi::xml_node data, const std::string& layer, std::vector<uint32_t>& cells) {
        if (data.child("chunk")) return fail("layer \"" + layer + "\" is stored in chunks (infinite maps are not supported)");
        std::string_view encoding = data.attribute("encoding").value();
        std::string_view compression = data.attribute("compression").value();
        if (!compression.empty())
            return fail("layer \"" + layer + "\" is compressed (" + std::string(compression) +
                        "); save it as CSV or uncompressed base64");
        // Without an encoding the cells are <tile> child elements rather than text.
        if (encoding.empty()) return readXmlCells(data, layer, cells);
        if (encoding == "csv") return readCsvCells(data.child_value(), layer, cells);
        if (encoding == "base64") return readBase64Cells(data.child_value(), layer, cells);
        return fail("layer \"" + layer + "\" has the unknown encoding \"" + std::string(encoding) + "\"");
    }

    bool readXmlCells(pugi::xml_node data, const std::string& layer, std::vector<uint32_t>& cells) {
        for (pugi::xml_node tile : data.children("tile")) {
            std::string_view value = tile.attribute("gid").value();
            uint32_t gid = 0;
            // A <tile> without a gid is an empty cell, not an error.
            if (!value.empty() && !parseGid(value, gid)) return badGid(layer, value);
            cells.push_back(gid);
        }
        return true;
    }

    bool readCsvCells(std::string_view text, const std::string& layer, std::vector<uint32_t>& cells) {
        auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        std::size_t at = 0;
        while (true) {
            while (at < text.size() && isSpace(text[at])) ++at;
            // The end is accepted here, so a trailing comma adds no cell: "1,2," gives two. Empty
            // text gives none, which the cell count check in readLayer then refuses.
            if (at == text.size()) return true;
            std::size_t end = at;
            while (end < text.size() && text[end] != ',' && !isSpace(text[end])) ++end;
            uint32_t gid = 0;
            // Two commas in a row leave an empty piece, which parseGid refuses, so "1,,2" is an
            // error and not a 0 in the middle.
            if (!parseGid(text.substr(at, end - at), gid)) return badGid(layer, text.substr(at, end - at));
            cells.push_back(gid);
            while (end < text.size() && isSpace(text[end])) ++end;
            // After a number only a comma or the end may follow; "1 2" fails here, at the 2.
            if (end < text.size() && text[end] == ',') ++end;
            else if (end < text.size()) return badGid(layer, text.substr(end, 1));
            at = end;
        }
    }

    bool readBase64Cells(std::string_view text, const std::string& layer, std::vector<uint32_t>& cells) {
        std::vector<uint8_t> bytes;
        uint32_t bits = 0;
        int bitCount = 0;
        std::size_t padding = 0;
        for (char c : text) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            int value = base64Value(c);
            if (c == '=') {
                ++padding;
                continue;
            }
            // Once a "=" has been seen, only more of them or white space may follow.
            if (value < 0 || padding > 0) return fail("layer \"" + layer + "\" holds invalid base64 data");
            // Six bits enter per character and a byte leaves once eight are held. Older bits drift
            // up and out of the unsigned value, and the cast below keeps only the wanted eight.
            // For "BQAAAA==", B (1) and Q (16) leave 12 bits, and shifting by 4 gives byte 5; the
            // whole text yields 5, 0, 0, 0, which is id 5.
            bits = (bits << 6) | static_cast<uint32_t>(value);
            bitCount += 6;
            if (bitCount >= 8) {
                bitCount -= 8;
                bytes.push_back(static_cast<uint8_t>(bits >> bitCount));
            }
        }
        if (padding > 2 || bytes.size() % 4 != 0)
            return fail("layer \"" + layer + "\" holds base64 data that is not whole 32-bit tile ids");
        // The lowest byte comes first. Building the id by shifts makes the result independent of
        // the machine's byte order: bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
        for (std::size_t i = 0; i < bytes.size(); i += 4)
            cells.push_back(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                            uint32_t(bytes[i + 3]) << 24);
        return true;
    }

    // "=" also gives -1, so the caller handles padding before it tests the value.
    static int base64Value(char c) {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    }

    // Parses the full 32 bits, so an id carrying flip bits passes: 2147483653 is tile 5 with the
    // top bit set. Signs and numbers above 4294967295 are refused.
    static bool parseGid(std::string_view text, uint32_t& gid) {
        auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), gid);
        return status == std::errc() && end == text.data() + text.size() && !text.empty();
    }

    bool badGid(const std::string& layer, std::string_view value) {
        return fail("layer \"" + layer + "\" holds \"" + std::string(value) + "\" where a tile id belongs");
    }

    const std::string& source_;
    std::string& error_;
};

std::optional<TmxMap> TmxMap::parse(std::string_view text, const std::string& sourceName, std::string& error) {
    return TmxReader(sourceName, error).read(text);
}

std::optional<TmxMap> TmxMap::loadFile(const std::string& path, std::string& error) {
    std::optional<std::string> text = FileSystem::get().readContent(path, kLargestFile, &error);
    if (!text) {
        // The path is put in front only when the reading error does not mention it already.
        if (error.find(path) == std::string::npos) error = path + ": " + error;
        return std::nullopt;
    }
    return parse(*text, path, error);
}

} // namespace pel
