/*
 * Checks how a TMX tile map is read and then drawn. Maps come either from disk or from a small 2 x
 * 2 map text built here, go through TmxMap to reach layers of tile ids, and in the last test are
 * moved into a TileMapNode. A recording renderer stands in for the screen there, so atlas and
 * screen rectangles can be compared as numbers. Reading failures are checked by their message,
 * which has to name the source as well as the fault.
 */
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TileMapNode.h"
#include "engine/TmxMap.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

using namespace pel;

namespace {
// A small isometric map of 2 x 2 tiles with one layer "ground" holding `layerData`.
std::string smallMap(const std::string& layerData, const std::string& encoding = R"(encoding="csv")",
                     const std::string& extra = "") {
    // The single tile set starts at id 1 and holds four tiles, so cells may hold 0 (empty) or 1 to
    // 4. `encoding` is pasted as attribute text into the data tag, which lets a case also add a
    // compression attribute or pass nothing; `extra` lands after the layer, still inside the map.
    return R"(<?xml version="1.0"?>
<map version="1.10" orientation="isometric" width="2" height="2" tilewidth="128" tileheight="64">
 <tileset firstgid="1" name="scene" tilewidth="128" tileheight="128" tilecount="4" columns="2">
  <image source="tiles.png" width="256" height="256"/>
 </tileset>
 <layer id="1" name="ground" width="2" height="2"><data )" +
           encoding + ">" + layerData + "</data></layer>" + extra + "</map>";
}

struct DrawnImage {
    std::string texture;
    Rect source, dest;
};

// Keeps image draws in the order they arrive and ignores the other calls. Transforms and tints are
// dropped, so the recorded rectangles are in the node's own coordinates.
class ImageRecorder : public Renderer {
public:
    std::vector<DrawnImage> images;
    void drawFrame(const SpriteFrame&, const Transform&, Color4B) override {}
    void drawFramePart(const SpriteFrame&, const Rect&, const Rect&, const Transform&, Color4B) override {}
    void drawPolygon(const std::vector<Vec2>&, const Transform&, Color4B, float, Color4B) override {}
    void drawLine(Vec2, Vec2, float, const Transform&, Color4B) override {}
    void drawText(const std::string&, const TextStyle&, Size, const Transform&, uint8_t) override {}
    void drawImage(const std::string& texture, const Rect& source, const Rect& dest, const Transform&, Color4B) override {
        images.push_back({texture, source, dest});
    }
};
} // namespace

TEST(TmxMap, TownMapHasItsLayersAndTiles) {
    std::string error;
    auto map = TmxMap::loadFile("scene.tmx", error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->orientation(), TmxMap::Orientation::Isometric);
    EXPECT_EQ(map->width(), 32);
    EXPECT_EQ(map->height(), 32);
    // An isometric map spans (32 + 32) half tiles each way: 64 * 64 = 4096 wide and 64 * 32 = 2048
    // high.
    EXPECT_EQ(map->contentSize(), Size(4096, 2048));
    ASSERT_TRUE(map->layer("treeLayer"));
    ASSERT_TRUE(map->layer("insideLayer"));
    ASSERT_EQ(map->tileSets().size(), 1u);
    // Tile types are keyed by the index within the set, which is the tile id less the set's first
    // id: 2 - 1 = 1.
    EXPECT_EQ(map->tileSets()[0].tileTypes.at(1), "floor"); // tile id 2

    const TmxLayer* street = map->layer("streetLayer");
    ASSERT_TRUE(street);
    EXPECT_EQ(street->tileGid(20, 24), 3u); // the door
    EXPECT_EQ(street->tileGid(7, 25), 3u);
    EXPECT_EQ(map->layer("treeLayer")->tileGid(7, 25), 0u);
    EXPECT_NE(map->layer("treeLayer")->tileGid(3, 3), 0u);
    EXPECT_EQ(map->layer("treeLayer")->tileGid(20, 20), 0u); // the smallest premises are clear
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(map->layer("insideLayer")->tileGid(x, y), 0u);

    TmxLayer* inside = map->layer("insideLayer");
    EXPECT_TRUE(inside->setTileGid(18, 18, 2));
    EXPECT_EQ(inside->tileGid(18, 18), 2u);
    // Columns run from 0 to 31, so 32 is the first one outside and the write is refused.
    EXPECT_FALSE(inside->setTileGid(32, 0, 2));
}

TEST(TmxMap, EncodingsAndFlipBits) {
    std::string error;
    // The same four cells as XML elements and as base64 (little-endian ids; 0x80000002 is id 2 flipped).
    auto xml = TmxMap::parse(smallMap(R"(<tile/><tile gid="2"/><tile gid="1"/><tile/>)", ""), "xml", error);
    ASSERT_TRUE(xml) << error;
    EXPECT_EQ(xml->layer("ground")->tileGid(1, 0), 2u);
    auto base64 = TmxMap::parse(smallMap("AAAAAAIAAIABAAAAAAAAAA==", R"(encoding="base64")"), "b64", error);
    // The second cell's bytes are 02 00 00 80, read as 0x80000002. The id and the flip bit come
    // back separately, so code that looks up tiles never sees the flag inside the id.
    ASSERT_TRUE(base64) << error;
    EXPECT_EQ(base64->layer("ground")->tileGid(1, 0), 2u);
    EXPECT_EQ(base64->layer("ground")->tileFlags(1, 0), 0x80000000u);
    EXPECT_EQ(base64->layer("ground")->tileGid(0, 1), 1u);
}

TEST(TmxMap, MalformedMapsNameTheFileAndTheFault) {
    struct Case {
        const char* what;
        std::string text;
        const char* fault;
    };
    // Each fault is a fragment expected somewhere in the message. In the case of ids beyond the
    // largest, four tiles from 268435454 end at 268435457, past 2^28 - 1 and into the high bits
    // that TMX reserves for flags.
    const Case cases[] = {
        {"not XML", "<map", "not a valid XML document"},
        {"no map", "<?xml version=\"1.0\"?><world/>", "no <map> element"},
        {"short layer", smallMap("0,2,1"), "holds 3 tiles, expected 4"},
        {"unknown tile id", smallMap("0,9,1,0"), "tile id 9"},
        {"junk in CSV", smallMap("0,x,1,0"), "\"x\""},
        {"layer size", smallMap("0,0,0,0", R"(encoding="csv")", R"(<layer name="big" width="3" height="2"><data encoding="csv">0,0,0,0,0,0</data></layer>)"),
         "layer \"big\" is 3 x 2"},
        {"duplicate layer", smallMap("0,0,0,0", R"(encoding="csv")", R"(<layer name="ground" width="2" height="2"><data encoding="csv">0,0,0,0</data></layer>)"),
         "two tile layers are named \"ground\""},
        {"bad width", std::string(R"(<map orientation="isometric" width="-2" height="2" tilewidth="128" tileheight="64"/>)"),
         "\"width\""},
        {"number too large", std::string(R"(<map orientation="orthogonal" width="2" height="2" tilewidth="2000000000" tileheight="64"/>)"),
         "\"tilewidth\""},
        {"ids beyond the largest", std::string(R"(<map orientation="isometric" width="1" height="1" tilewidth="128" tileheight="64">)"
                                               R"(<tileset firstgid="268435454" name="far" tilewidth="128" tileheight="128" tilecount="4"/></map>)"),
         "beyond the largest tile id"},
        {"compressed", smallMap("eJxjYGBgAAAABAAB", R"(encoding="base64" compression="zlib")"), "compressed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(TmxMap::parse(c.text, "broken.tmx", error));
        // Finding the prefix at position 0 means the message starts with the name given to the
        // parser.
        EXPECT_EQ(error.rfind("broken.tmx: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(TmxMap, MissingOrBrokenFileIsAnErrorNamingIt) {
    test::TempDir dir;
    std::string path = (dir / "town.tmx").string(), error;
    EXPECT_FALSE(TmxMap::loadFile(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next load. Three cells for a 2 x 2 layer make the map broken.
    std::ofstream(path) << smallMap("0,2,1");
    EXPECT_FALSE(TmxMap::loadFile(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    setLogQuiet(true);
    // EXPECT rather than ASSERT, so that a failure here still reaches the line that turns logging
    // back on.
    EXPECT_FALSE(TileMapNode::create(path));
    setLogQuiet(false);
}

TEST(TileMapNode, DrawsEveryTileFromItsAtlasCell) {
    std::string error;
    // The line break inside the CSV must not disturb the cells: row 0 is 0, 2 and row 1 is 4, 0.
    auto map = TmxMap::parse(smallMap("0,2,\n4,0"), "small.tmx", error);
    ASSERT_TRUE(map) << error;
    // The map is moved into the node, so later checks ask the node and not `map`. The second
    // argument is put before the image name of the tile set.
    auto node = make<TileMapNode>(std::move(*map), "maps/");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getContentSize(), Size(256, 128));

    ImageRecorder recorder;
    node->draw(recorder, Transform::identity(), 255);
    // Two of the four cells hold 0 and draw nothing.
    ASSERT_EQ(recorder.images.size(), 2u);
    // Tile (1, 0), id 2: the atlas's top-right cell; its picture stands on the diamond's bottom corner.
    EXPECT_EQ(recorder.images[0].texture, "maps/tiles.png");
    // Source rectangles count y upwards from the atlas's bottom edge, so the top row of the 256
    // high picture starts at 128.
    EXPECT_EQ(recorder.images[0].source, Rect(128, 128, 128, 128));
    // Tile (1, 0) starts at x = (1 - 0 + 1) * 64 = 128, and its diamond's bottom corner is at y =
    // 128 - (1 + 0 + 2) * 32 = 32.
    EXPECT_EQ(recorder.images[0].dest, Rect(128, 32, 128, 128));
    // Tile (0, 1), id 4: bottom-right cell.
    EXPECT_EQ(recorder.images[1].source, Rect(128, 0, 128, 128));
    EXPECT_EQ(recorder.images[1].dest, Rect(0, 32, 128, 128));

    // Laying a floor tile shows at once; ids of no tile set are refused.
    EXPECT_TRUE(node->setTileGid("ground", 0, 0, 1));
    EXPECT_FALSE(node->setTileGid("ground", 1, 1, 99));
    EXPECT_FALSE(node->setTileGid("nowhere", 1, 1, 1));
    EXPECT_EQ(node->getTileGid("ground", 0, 0), 1u);
    // The recorder only appends, so the first drawing must be cleared before the second is
    // counted.
    recorder.images.clear();
    node->draw(recorder, Transform::identity(), 255);
    ASSERT_EQ(recorder.images.size(), 3u);
    EXPECT_EQ(recorder.images[0].dest, Rect(64, 64, 128, 128)); // tile (0, 0) at the top
}
