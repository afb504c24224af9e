// The restaurant as the window draws it, read back pixel by pixel: whatever stands nearer the viewer
// covers what stands behind it, furniture, people, dishes and trees alike. Every character and piece
// wears a flat colour of its kind; the trees are the town's own.

#include "Screen.h"

#include "scene/SceneFixture.h"

#include "model/HXRestaurant.h"
#include "world/HXCaiYao.h"
#include "world/UTMathGeometry.h"

#include "support/TempDir.h"

#include <SDL_image.h>

namespace {

using pel::Color4B;

constexpr Color4B kBody{255, 0, 255, 255}, kHead{255, 255, 0, 255}, kTable{150, 75, 0, 255}, kSeat{128, 128, 128, 255},
    kStove{0, 0, 255, 255}, kCounter{0, 255, 255, 255}, kWall{200, 200, 200, 255}, kDecoration{0, 160, 0, 255},
    kDish{255, 128, 0, 255};

std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The colour a frame of the restaurant is painted in, by its name.
Color4B colourOf(const std::string& name) {
    if (name.rfind("body", 0) == 0) return kBody;
    if (name.rfind("head", 0) == 0) return kHead;
    switch (std::stoi(name) / 1000) {
    case 11: return kTable;
    case 12: return kSeat;
    case 13: return kStove;
    case 14: return kCounter;
    case 16: return kWall;
    case 17: return kDecoration;
    default: return kDish;
    }
}

class MapDrawOrderTest : public pel::test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        std::string error;
        screen = desktop::Screen::openOffscreen(640, 960, error);
        ASSERT_TRUE(screen) << error;
        // The sheets load once per run: loaded first, their pictures give way to these. Same sizes as
        // the plain frames, each kind in its own flat colour.
        HXPeople::prepareSpriteFrame();
        HXStaticItem::prepareSpriteFrame();
        std::map<uint32_t, std::string> textures;
        for (const pel::test::PlainFrame& plain : pel::test::restaurantFrames()) {
            const Color4B c = colourOf(plain.name);
            const uint32_t key = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
            std::string& texture = textures[key];
            if (texture.empty()) texture = flatPicture(std::to_string(key) + ".png", c);
            pel::SpriteFrame frame;
            frame.name = plain.name;
            frame.texture = texture;
            frame.rect = {0, 0, static_cast<float>(plain.width), static_cast<float>(plain.height)};
            frame.sourceSize = frame.rect.size;
            pel::SpriteFrameCache::get().addSpriteFrame(frame);
        }
        finishGuide(); // the premises stand from the start
        start();
        scene->getMap()->setScale(1);
    }
    void TearDown() override {
        screen.reset();
        SceneFixture::TearDown();
    }

    std::string flatPicture(const std::string& name, Color4B c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        const std::string path = (dir / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    // The piece of a kind standing on a tile of the starting restaurant.
    HXStaticItem* pieceAt(int x, int y) const {
        for (const auto& [id, piece] : scene->restaurant().getStaticItems())
            if (piece->getTilePos() == pel::Vec2(static_cast<float>(x), static_cast<float>(y))) return piece.get();
        return nullptr;
    }
    // Someone standing still on a tile, facing `d`.
    HXBaixing* standing(bool passerBy, int x, int y, eDirection d = eDirection::DownLeft) {
        pel::Ptr<HXBaixing> people = HXBaixing::create(scene->restaurant(), passerBy);
        scene->restaurant().addBaixing(people);
        people->stopDriver();
        people->setPos(static_cast<float>(x), static_cast<float>(y));
        people->setDirection(d);
        return people.get();
    }
    // The colour drawn at `offset` from the bottom corner of tile (x, y), with that tile in view.
    Color4B colourNear(int x, int y, pel::Vec2 offset) {
        scene->focusAtTile(static_cast<float>(x), static_cast<float>(y), false);
        screen->draw(*scene->getContainer());
        const pel::Vec2 p = scene->getMap()->convertToWorldSpace(
            utmath::calcPxPosCenter(static_cast<float>(x), static_cast<float>(y)) + offset);
        SDL_Surface* s = screen->surface();
        const int px = static_cast<int>(p.x), py = s->h - 1 - static_cast<int>(p.y);
        EXPECT_TRUE(px >= 0 && px < s->w && py >= 0 && py < s->h) << p.x << ", " << p.y;
        const auto* pixel = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
        return {pixel[0], pixel[1], pixel[2], 255};
    }

    pel::test::TempDir dir;
    std::unique_ptr<desktop::Screen> screen;
};

// The starting restaurant has its stove on (19, 17), a flower pot on (17, 19) and a table on (17, 18)
// with a bench on (16, 18) behind it.
TEST_F(MapDrawOrderTest, NearerThingsCoverWhatStandsBehindThem) {
    ASSERT_TRUE(pieceAt(19, 17) && pieceAt(19, 17)->getType() == eStaticItemType::Chufang);
    ASSERT_TRUE(pieceAt(17, 19) && pieceAt(17, 19)->getType() == eStaticItemType::Decoration);
    ASSERT_TRUE(pieceAt(17, 18) && pieceAt(17, 18)->getType() == eStaticItemType::Table);

    // Someone a tile in front of the stove, where the two pictures overlap.
    standing(false, 20, 17);
    EXPECT_EQ(colourNear(19, 17, {40, 25}), kBody) << "the stove covers the person in front of it";

    // A customer in front of the flower pot: her head rises over it.
    standing(false, 18, 20);
    EXPECT_EQ(colourNear(17, 19, {0, 50}), kHead) << "the pot behind covers her head";

    // A dish served onto the table lies on its top.
    HXBaixing* guest = standing(false, 16, 18, eDirection::DownRight);
    pel::Ptr<HXCaiYao> dish = scene->restaurant().addCaiYao(1, pieceAt(19, 17));
    ASSERT_TRUE(dish);
    dish->finishCook();
    dish->putOnTable(guest, 0.1f);
    run(0.5f);
    EXPECT_EQ(colourNear(17, 18, {0, 70}), kDish) << "the table top hides the dish";

    // Out in the town, someone on the street just behind a tree: the tree hides the middle of the
    // person's body, and the person still shows beside it.
    pel::TileMapNode* map = scene->getTileMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->getTileGid("treeLayer", 26, 11), 1u);
    const Color4B tree = colourNear(26, 11, {0, 78});
    ASSERT_NE(tree, kBody);
    standing(true, 25, 10);
    const Color4B covered = colourNear(26, 11, {0, 78});
    EXPECT_EQ(covered, tree) << "the person behind shows through the tree: " << describe(covered);
    EXPECT_EQ(colourNear(25, 10, {0, 65}), kBody);
}

} // namespace
