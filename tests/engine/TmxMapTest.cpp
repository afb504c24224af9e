#include "engine/ColorLayer.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TileMapNode.h"
#include "engine/TmxMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <tuple>
#include <vector>

#include "support/Platform.h"
#include "support/RecordingRenderer.h"
#include "support/TempDir.h"

using namespace pel;

namespace {
// A small isometric map of 2 x 2 tiles with one layer "ground" holding `layerData`.
std::string smallMap(const std::string& layerData, const std::string& encoding = R"(encoding="csv")",
                     const std::string& extra = "") {
    return R"(<?xml version="1.0"?>
<map version="1.10" orientation="isometric" width="2" height="2" tilewidth="128" tileheight="64">
 <tileset firstgid="1" name="scene" tilewidth="128" tileheight="128" tilecount="4" columns="2">
  <image source="tiles.png" width="256" height="256"/>
 </tileset>
 <layer id="1" name="ground" width="2" height="2"><data )" +
           encoding + ">" + layerData + "</data></layer>" + extra + "</map>";
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    return text.replace(text.find(what), what.size(), with);
}

} // namespace

TEST(TmxMap, TownMapHasItsLayersAndTiles) {
    std::string error;
    auto map = TmxMap::loadFile("scene.tmx", error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->orientation(), TmxMap::Orientation::Isometric);
    EXPECT_EQ(map->width(), 32);
    EXPECT_EQ(map->height(), 32);
    EXPECT_EQ(map->contentSize(), Size(4096, 2048));
    ASSERT_TRUE(map->layer("treeLayer"));
    ASSERT_TRUE(map->layer("insideLayer"));
    ASSERT_EQ(map->tileSets().size(), 1u);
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
    EXPECT_FALSE(inside->setTileGid(32, 0, 2));
}

TEST(TmxMap, EncodingsAndFlipBits) {
    std::string error;
    // The same four cells as XML elements and as base64 (little-endian ids; 0x80000002 is id 2 flipped).
    auto xml = TmxMap::parse(smallMap(R"(<tile/><tile gid="2"/><tile gid="1"/><tile/>)", ""), "xml", error);
    ASSERT_TRUE(xml) << error;
    EXPECT_EQ(xml->layer("ground")->tileGid(1, 0), 2u);
    auto base64 = TmxMap::parse(smallMap("AAAAAAIAAIABAAAAAAAAAA==", R"(encoding="base64")"), "b64", error);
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
        // Sizes that would make a frame draw for seconds, or forever.
        {"tiles 2 px wide", std::string(R"(<map orientation="isometric" width="2" height="2" tilewidth="2" tileheight="64"/>)"),
         "attribute \"tilewidth\" of <map> is \"2\", expected an integer from 8 to 1024"},
        {"2048 x 2048 tiles", std::string(R"(<map orientation="isometric" width="2048" height="2048" tilewidth="128" tileheight="64"/>)"),
         "attribute \"width\" of <map> is \"2048\""},
        {"tile set of 1 px tiles", R"(<map orientation="isometric" width="1" height="1" tilewidth="128" tileheight="64">)"
                                   R"(<tileset firstgid="1" name="dots" tilewidth="1" tileheight="1" tilecount="4"/></map>)",
         "\"tilewidth\" of <tileset> is \"1\""},
        // Pictures are files beside the map, nothing else on the machine.
        {"picture by absolute path", replaced(smallMap("0,0,0,0"), "tiles.png", "/etc/passwd"),
         "names the picture \"/etc/passwd\", which is absolute or leaves the map's folder"},
        {"picture outside the folder", replaced(smallMap("0,0,0,0"), "tiles.png", "../../secret.png"), "leaves the map's folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(TmxMap::parse(c.text, "broken.tmx", error));
        EXPECT_EQ(error.rfind("broken.tmx: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(TmxMap, MissingOrBrokenFileIsAnErrorNamingIt) {
    PELMORA_NEEDS_PIPES();
    test::TempDir dir;
    std::string path = (dir / "town.tmx").string(), error;
    EXPECT_FALSE(TmxMap::loadFile(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    std::ofstream(path) << smallMap("0,2,1");
    EXPECT_FALSE(TmxMap::loadFile(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    setLogQuiet(true);
    EXPECT_FALSE(TileMapNode::create(path));
    setLogQuiet(false);

    // A pipe would wait for a writer forever, a huge file be read whole.
    const std::string pipe = (dir / "pipe.tmx").string(), huge = (dir / "huge.tmx").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(huge) << smallMap("0,0,0,0");
    std::filesystem::resize_file(huge, TmxMap::kLargestFile + 1);
    for (const std::string& file : {pipe, huge}) {
        EXPECT_FALSE(TmxMap::loadFile(file, error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
}

TEST(TileMapNode, DrawsEveryTileFromItsAtlasCell) {
    std::string error;
    auto map = TmxMap::parse(smallMap("0,2,\n4,0"), "small.tmx", error);
    ASSERT_TRUE(map) << error;
    auto node = make<TileMapNode>(std::move(*map), "maps/");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getContentSize(), Size(256, 128));

    test::RecordingRenderer recorder;
    recorder.drawTree(*node);
    auto images = recorder.callsOf(test::RecordingRenderer::Kind::Image);
    ASSERT_EQ(images.size(), 2u);
    // Tile (1, 0), id 2: the atlas's top-right cell; its picture stands on the diamond's bottom corner.
    EXPECT_EQ(images[0].name, "maps/tiles.png");
    EXPECT_EQ(images[0].source, Rect(128, 128, 128, 128));
    EXPECT_EQ(images[0].dest, Rect(128, 32, 128, 128));
    // Tile (0, 1), id 4: bottom-right cell.
    EXPECT_EQ(images[1].source, Rect(128, 0, 128, 128));
    EXPECT_EQ(images[1].dest, Rect(0, 32, 128, 128));

    // Laying a floor tile shows at once; ids of no tile set are refused.
    EXPECT_TRUE(node->setTileGid("ground", 0, 0, 1));
    EXPECT_FALSE(node->setTileGid("ground", 1, 1, 99));
    EXPECT_FALSE(node->setTileGid("nowhere", 1, 1, 1));
    EXPECT_EQ(node->getTileGid("ground", 0, 0), 1u);
    recorder.clear();
    recorder.drawTree(*node);
    images = recorder.callsOf(test::RecordingRenderer::Kind::Image);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].dest, Rect(64, 64, 128, 128)); // tile (0, 0) at the top
}

// A full map of `side` x `side` tiles of id 2, isometric or orthogonal.
std::string fullMap(int side, const char* orientation) {
    std::string tiles;
    for (int i = 0; i < side * side; ++i) tiles += i ? ",2" : "2";
    const std::string n = std::to_string(side);
    return std::string(R"(<?xml version="1.0"?><map version="1.10" orientation=")") + orientation + R"(" width=")" + n +
           R"(" height=")" + n + R"(" tilewidth="128" tileheight="64">
 <tileset firstgid="1" name="scene" tilewidth="128" tileheight="128" tilecount="4" columns="2">
  <image source="tiles.png" width="256" height="256"/>
 </tileset>
 <layer name="ground" width=")" + n + R"(" height=")" + n + R"("><data encoding="csv">)" + tiles + "</data></layer></map>";
}

// The largest map the reader accepts hands the renderer only the tiles whose pictures meet the screen,
// whole layers and layers drawn a diagonal at a time alike, at any zoom, mirrored or not: exactly
// those of all its tiles that a screen of 640 x 960 shows, in the same order.
TEST(TileMapNode, DrawsOnlyTheTilesOnTheScreen) {
    const Rect screen{0, 0, 640, 960};
    auto meets = [&](const test::RecordingRenderer::Call& c) {
        const Rect r = c.world.applyToRect(c.dest);
        return r.maxX() >= screen.minX() && r.minX() <= screen.maxX() && r.maxY() >= screen.minY() &&
               r.minY() <= screen.maxY();
    };
    const struct {
        const char* name;
        const char* orientation;
        float scale;
        Vec2 at;
        bool mirrored;
    } cases[] = {
        {"the middle, at the game's zoom", "isometric", 0.6f, {-9500, -4500}, false},
        {"the left corner, close up", "isometric", 2.0f, {100, -15904}, false},
        {"mirrored", "isometric", 1.0f, {16000, -8000}, true},
        {"far out", "isometric", 0.02f, {0, 0}, false},
        {"orthogonal", "orthogonal", 0.5f, {-4000, -3000}, false},
    };
    for (const auto& c : cases) {
        std::string error;
        auto map = TmxMap::parse(fullMap(256, c.orientation), "largest.tmx", error);
        ASSERT_TRUE(map) << error;
        auto node = make<TileMapNode>(std::move(*map), "");
        node->setScale(c.scale);
        if (c.mirrored) node->setScaleX(-c.scale);
        node->setPosition(c.at);
        test::RecordingRenderer everything, shown;
        shown.setVisibleArea(screen);
        everything.drawTree(*node);
        shown.drawTree(*node);
        std::vector<Rect> expected, drawn;
        for (const auto& call : everything.callsOf(test::RecordingRenderer::Kind::Image))
            if (meets(call)) expected.push_back(call.dest);
        for (const auto& call : shown.callsOf(test::RecordingRenderer::Kind::Image))
            if (meets(call)) drawn.push_back(call.dest);
        EXPECT_EQ(drawn, expected) << c.name;
        EXPECT_FALSE(expected.empty()) << c.name;
        // Off the screen, no more than a margin of a tile or two around it.
        EXPECT_LT(shown.calls().size(), expected.size() + 2000) << c.name;

        // Drawn a diagonal at a time, by another node: the same tiles.
        if (std::string(c.orientation) != "isometric") continue;
        TileLayerNode* ground = node->getLayer("ground");
        std::vector<Rect> byDiagonal;
        test::RecordingRenderer diagonals;
        diagonals.setVisibleArea(screen);
        const Transform world = ground->getNodeToWorldTransform();
        for (int d = 0; d < ground->diagonals(); ++d) ground->drawDiagonal(diagonals, world, {255, 255, 255, 255}, d);
        for (const auto& call : diagonals.callsOf(test::RecordingRenderer::Kind::Image))
            if (meets(call)) byDiagonal.push_back(call.dest);
        std::sort(byDiagonal.begin(), byDiagonal.end(), [](const Rect& a, const Rect& b) {
            return std::tie(a.origin.x, a.origin.y) < std::tie(b.origin.x, b.origin.y);
        });
        std::sort(expected.begin(), expected.end(), [](const Rect& a, const Rect& b) {
            return std::tie(a.origin.x, a.origin.y) < std::tie(b.origin.x, b.origin.y);
        });
        EXPECT_EQ(byDiagonal, expected) << c.name;
        EXPECT_LT(diagonals.calls().size(), expected.size() + 2000) << c.name;
    }
}

// Each layer is a child node at its place in the map's order, so a node can be slipped in between two
// layers; a layer node shows, hides and fades like any node, starting as the file says.
TEST(TileMapNode, LayersAreChildNodesInTheMapsOrder) {
    std::string error;
    auto map = TmxMap::parse(smallMap("0,2,0,0", R"(encoding="csv")",
                                      R"(<layer name="upper" width="2" height="2" opacity="0.5"><data encoding="csv">1,0,0,0</data></layer>)"
                                      R"(<layer name="hidden" width="2" height="2" visible="0"><data encoding="csv">3,3,3,3</data></layer>)"),
                             "layers.tmx", error);
    ASSERT_TRUE(map) << error;
    auto node = make<TileMapNode>(std::move(*map), "");
    ASSERT_TRUE(node);
    TileLayerNode* ground = node->getLayer("ground");
    TileLayerNode* upper = node->getLayer("upper");
    ASSERT_TRUE(ground && upper && node->getLayer("hidden"));
    EXPECT_FALSE(node->getLayer("nowhere"));
    EXPECT_EQ(ground->getLocalZOrder(), 0);
    EXPECT_EQ(upper->getLocalZOrder(), 1);
    EXPECT_EQ(ground->getContentSize(), node->getContentSize());

    // A shade one z-order under "upper", added after the layers: over "ground", under "upper".
    node->addChild(ColorLayer::create({0, 0, 0, 100}, node->getContentSize()), upper->getLocalZOrder() - 1);
    test::RecordingRenderer recorder;
    recorder.drawTree(*node, Transform::identity(), 200);
    using Kind = test::RecordingRenderer::Kind;
    const auto& calls = recorder.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, Kind::Image);
    EXPECT_EQ(calls[0].source, Rect(128, 128, 128, 128)); // "ground"'s id 2
    EXPECT_EQ(calls[0].color.a, 200);
    EXPECT_EQ(calls[1].kind, Kind::Polygon);
    EXPECT_EQ(calls[2].kind, Kind::Image);
    EXPECT_EQ(calls[2].source, Rect(0, 128, 128, 128)); // "upper"'s id 1, at half its map's opacity
    EXPECT_EQ(calls[2].color.a, 100);

    node->getLayer("hidden")->setVisible(true);
    upper->setVisible(false);
    recorder.clear();
    recorder.drawTree(*node);
    EXPECT_EQ(recorder.callsOf(Kind::Image).size(), 5u); // "ground"'s tile and the four of "hidden"
}
