// The SDL back end draws small scenes offscreen (software renderer, no display); the tests read the
// colours back at known points. The picture is 640 × 960, so one design unit is one pixel.

#include "Screen.h"

#include "engine/ColorLayer.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/TileMapNode.h"
#include "engine/SpriteFrameCache.h"

#include "support/Platform.h"
#include "support/SceneTest.h"
#include "support/TempDir.h"

#include <SDL_image.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

using pel::Color4B;

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

class RenderTest : public pel::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::string error;
        screen = desktop::Screen::openOffscreen(640, 960, error);
        ASSERT_TRUE(screen) << error;
    }
    void TearDown() override {
        pel::SpriteFrameCache::get().removeAll();
        screen.reset();
        SceneTest::TearDown();
    }

    // A picture file of w × h pixels coloured by `paint(x, y)` (y down from the top, as stored).
    std::string picture(const std::string& name, int w, int h, const std::function<Color4B(int, int)>& paint) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color4B c = paint(x, y);
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        std::string path = (dir / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }
    pel::SpriteFrame frame(const std::string& name, const std::string& texture, float w, float h) {
        pel::SpriteFrame f;
        f.name = name;
        f.texture = texture;
        f.rect = {0, 0, w, h};
        f.sourceSize = {w, h};
        return f;
    }

    void draw() { screen->draw(*scene); }
    // The colour of the pixel covering the design point (x, y), y up from the bottom.
    Color4B at(int x, int y) const {
        SDL_Surface* s = screen->surface();
        const auto* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
        return {p[0], p[1], p[2], 255};
    }
    static bool near(Color4B a, Color4B b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // The colours of every `step`-th pixel of the design rectangle {0, y0, width, y1 - y0}.
    std::vector<Color4B> snapshot(int width, int y0, int y1, int step = 1) const {
        std::vector<Color4B> colours;
        for (int y = y0; y < y1; y += step)
            for (int x = 0; x < width; x += step) colours.push_back(at(x, y));
        return colours;
    }
    // How many of two snapshots' colours differ by more than a rounding.
    static int differing(const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
        int count = 0;
        for (size_t i = 0; i < a.size(); ++i) count += !near(a[i], b[i], 3);
        return count;
    }

    pel::test::TempDir dir;
    std::unique_ptr<desktop::Screen> screen;
};

// `text` with the first `count` places of `what` replaced.
std::string replaced(std::string text, const std::string& what, const std::string& with, int count = 1) {
    for (size_t at = 0; count-- > 0 && (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A 40 × 20 picture, red on its left half and blue on its right, shown four ways: plain, mirrored by a
// negative x-scale about its anchor, flipped inside its own box, and stored turned in the atlas.
TEST_F(RenderTest, SpritesKeepOrMirrorTheirPicture) {
    const std::string halves = picture("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    // The same picture turned 90° clockwise, as an atlas stores a rotated frame.
    const std::string turned = picture("turned.png", 20, 40, [](int, int y) { return y < 20 ? kRed : kBlue; });
    struct Case {
        const char* what;
        float x;
        float scaleX;
        bool flipped;
        bool rotated;
        int redAt, blueAt; // design x of a red and a blue pixel
    } cases[] = {
        {"plain", 100, 1, false, false, 105, 135},
        {"negative x-scale", 300, -1, false, false, 295, 265},
        {"flipped", 400, 1, true, false, 435, 405},
        {"rotated in the atlas", 500, 1, false, true, 505, 535},
    };
    for (const Case& c : cases) {
        pel::SpriteFrame f = frame(c.what, c.rotated ? turned : halves, 40, 20);
        f.rotated = c.rotated;
        auto sprite = pel::Sprite::create();
        sprite->setSpriteFrame(f);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(c.x, 100);
        sprite->setScaleX(c.scaleX);
        sprite->setFlippedX(c.flipped);
        scene->addChild(sprite);
    }
    draw();
    for (const Case& c : cases) {
        EXPECT_TRUE(near(at(c.redAt, 110), kRed)) << c.what << ": " << describe(at(c.redAt, 110));
        EXPECT_TRUE(near(at(c.blueAt, 110), kBlue)) << c.what << ": " << describe(at(c.blueAt, 110));
        EXPECT_TRUE(near(at(c.redAt, 125), kBlack)) << c.what << " reaches above its picture";
    }
}

// A copy drawn scaled or mirrored gets a picture of its own at that size, drawn unscaled: the screen
// looks as it does when every copy is scaled on its way.
TEST_F(RenderTest, ScaledAndMirroredCopiesLookTheSameWhenPrepared) {
    const std::string quarters = picture("quarters.png", 40, 20, [](int x, int y) {
        return x < 20 ? (y < 10 ? kRed : kGreen) : (y < 10 ? kBlue : kWhite);
    });
    struct Case {
        float x, scaleX, scaleY;
    } cases[] = {{40, 1.5f, 2}, {260, -1.5f, 2}, {300, 0.26f, 0.26f}, {400, -0.53f, 0.53f}};
    for (const Case& c : cases) {
        auto sprite = pel::Sprite::create();
        sprite->setSpriteFrame(frame("quarters", quarters, 40, 20));
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(c.x, 100);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setColor({255, 200, 120});
        sprite->setOpacity(180);
        scene->addChild(sprite);
    }
    screen->renderer().setPreparesCopies(false);
    draw();
    const std::vector<Color4B> scaled = snapshot(460, 98, 142);
    screen->renderer().setPreparesCopies(true);
    for (uint64_t f = 0; f < desktop::SdlRenderer::kPrepareAfterFrames; ++f) {
        draw();
        EXPECT_EQ(screen->renderer().preparedCopies(), 4) << "frame " << f;
        EXPECT_EQ(differing(scaled, snapshot(460, 98, 142)), 0) << "frame " << f;
    }
    // red, the picture's top left, tinted and at 180 of 255 over black
    EXPECT_TRUE(near(at(45, 135), {180, 0, 0, 255})) << describe(at(45, 135));
    EXPECT_TRUE(near(at(255, 135), {180, 0, 0, 255})) << "mirrored: " << describe(at(255, 135));
}

// While the player zooms, each frame brings new sizes: a copy is drawn from a picture made for a
// nearby size that covers it, not one made anew every frame; once the scale stays, it looks exactly as
// the copy scaled on its way. Zoomed in and out by 1 % a frame, mirrored and not.
TEST_F(RenderTest, WhileZoomingCopiesStandInUntilTheScaleSettles) {
    const std::string quarters = picture("quarters.png", 40, 20, [](int x, int y) {
        return x < 20 ? (y < 10 ? kRed : kGreen) : (y < 10 ? kBlue : kWhite);
    });
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror < 0 ? "mirrored" : "plain");
        scene->removeAllChildren();
        auto sprite = pel::Sprite::create();
        sprite->setSpriteFrame(frame("quarters", quarters, 40, 20));
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(200, 200);
        scene->addChild(sprite);
        float scale = 2;
        auto zoomTo = [&](float s) {
            scale = s;
            sprite->setScaleX(mirror * s);
            sprite->setScaleY(s);
            draw();
        };
        for (int f = 0; f < 24; ++f) {
            zoomTo(scale * (f < 12 ? 1.01f : 0.99f));
            EXPECT_EQ(screen->renderer().preparedCopies(), 1) << "frame " << f;
            // The sprite's left and right edges are covered by the quarters they show (the upper left
            // is red, or blue mirrored), and a stand-in reaches at most a few pixels past them.
            const int left = static_cast<int>(std::lround(200 - 20 * scale)), right = static_cast<int>(std::lround(200 + 20 * scale));
            const int upper = static_cast<int>(200 + 5 * scale), lower = static_cast<int>(200 - 5 * scale);
            EXPECT_TRUE(near(at(left, upper), mirror > 0 ? kRed : kBlue)) << "frame " << f << ": " << describe(at(left, upper));
            EXPECT_TRUE(near(at(right - 1, lower), mirror > 0 ? kWhite : kGreen)) << "frame " << f;
            EXPECT_TRUE(near(at(left - 3, upper), kBlack)) << "frame " << f;
            EXPECT_TRUE(near(at(right + 2, lower), kBlack)) << "frame " << f;
        }
        screen->renderer().setPreparesCopies(false);
        zoomTo(scale);
        const std::vector<Color4B> scaled = snapshot(400, 150, 250);
        screen->renderer().setPreparesCopies(true);
        for (uint64_t f = 0; f < desktop::SdlRenderer::kPrepareAfterFrames; ++f) zoomTo(scale);
        EXPECT_EQ(differing(scaled, snapshot(400, 150, 250)), 0);
    }
}

// A repeated ground that stays where it is gets one picture of its cells on screen, drawn in one copy;
// it looks as its cells did, blends as they did, and the screen is still cleared where it does not
// reach.
TEST_F(RenderTest, ARepeatedGroundIsKeptAsOnePictureWhileTheViewStays) {
    const Color4B halfBlue{0, 0, 255, 128};
    struct Case {
        const char* what;
        Color4B lower;        // the lower half of the 40 x 40 picture (the upper is red)
        float x, width, opacity; // where it starts, its width in its own units, the sprite's opacity
    } cases[] = {{"opaque, over the whole screen", kGreen, -30.3f, 1000, 255},
                 {"half transparent, faded, over the left half", halfBlue, 20.3f, 400, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        auto ground = pel::Sprite::create();
        ground->setSpriteFrame(frame("ground", picture(std::string(c.what) + ".png", 40, 40, [&](int, int y) {
            return y < 20 ? kRed : c.lower;
        }), c.width, 1400));
        ground->setAnchorPoint({0, 0});
        ground->setPosition(c.x, -20.6f);
        ground->setScale(0.75f);
        ground->setOpacity(static_cast<uint8_t>(c.opacity));
        scene->addChild(ground);
        auto gone = pel::ColorLayer::create(kWhite, {100, 100}); // shown in the first frame only
        gone->setPosition(500, 500);
        scene->addChild(gone);
        draw();
        const std::vector<Color4B> cells = snapshot(450, 0, 960, 3);
        gone->removeFromParent();
        for (uint64_t f = 0; f < desktop::SdlRenderer::kPrepareAfterFrames; ++f) draw();
        EXPECT_EQ(screen->renderer().drawCalls(), 1);
        EXPECT_EQ(differing(cells, snapshot(450, 0, 960, 3)), 0);
        const Color4B right = at(550, 550);
        EXPECT_TRUE(c.width > 700 ? !near(right, kWhite) : near(right, kBlack)) << describe(right);
    }
}

// Where a graphics device draws, picture files share pages; a page grows as pictures come. Drawn
// from pages (here by the software renderer, which can as well) a scene looks exactly as from
// pictures of their own: sprites mirrored, scaled, turned, tinted and faded, a frame stored turned,
// a repeated ground, and a picture loaded a frame later than the others, which makes the page grow.
// And sprites of two pictures taking turns are drawn in one run from one texture instead of one
// run each.
TEST_F(RenderTest, PicturesSharingAPageLookAsOnTheirOwn) {
    // Soft edges, so that a neighbour's pixels would show if they were blended in.
    auto soft = [](int w, int h, Color4B inner, Color4B edge) {
        return [=](int x, int y) { return x == 0 || y == 0 || x == w - 1 || y == h - 1 ? edge : inner; };
    };
    const std::string first = picture("first.png", 60, 30, soft(60, 30, kRed, {0, 255, 0, 128}));
    const std::string second = picture("second.png", 30, 60, soft(30, 60, kBlue, {255, 255, 0, 64}));
    const std::string later = picture("later.png", 200, 90, soft(200, 90, kWhite, {255, 0, 255, 200}));
    const std::string ground = picture("ground.png", 20, 20, [](int x, int) { return x < 10 ? kGreen : kBlack; });
    struct Placed {
        const std::string* picture;
        float x, y, scaleX, scaleY, rotation;
        bool turnedInAtlas;
        uint8_t opacity;
    };
    const Placed placed[] = {
        {&first, 100, 600, 1, 1, 0, false, 255},     {&second, 200, 600, -1.37f, 1.37f, 0, false, 255},
        {&first, 300, 600, 0.6f, 0.6f, 30, false, 200}, {&second, 400, 600, 1, 1, 0, true, 255},
        {&first, 500, 600, 2, 2, 0, false, 120},     {&second, 150, 750, 1.5f, 0.75f, -45, false, 255},
    };
    auto drawn = [&](bool pages) {
        std::string error;
        screen = desktop::Screen::openOffscreen(640, 960, error);
        screen->renderer().setSharesPages(pages);
        scene->removeAllChildren();
        auto back = pel::Sprite::create();
        back->setSpriteFrame(frame("ground", ground, 400, 300));
        back->setAnchorPoint({0, 0});
        back->setPosition(20.4f, 500.3f);
        scene->addChild(back);
        for (const Placed& p : placed) {
            // The second picture is stored upright, or as a frame of the first's shape stored turned.
            pel::SpriteFrame f = p.picture == &second && !p.turnedInAtlas ? frame(*p.picture, *p.picture, 30, 60)
                                                                        : frame(*p.picture, *p.picture, 60, 30);
            f.rotated = p.turnedInAtlas;
            auto sprite = pel::Sprite::create();
            sprite->setSpriteFrame(f);
            sprite->setPosition(p.x, p.y);
            sprite->setScaleX(p.scaleX);
            sprite->setScaleY(p.scaleY);
            sprite->setRotation(p.rotation);
            sprite->setOpacity(p.opacity);
            sprite->setColor({255, 220, 200});
            scene->addChild(sprite);
        }
        std::vector<std::vector<Color4B>> frames;
        draw();
        frames.push_back(snapshot(640, 400, 960));
        auto grown = pel::Sprite::create(); // its picture comes a frame later
        grown->setSpriteFrame(frame("later", later, 200, 90));
        grown->setPosition(320, 450);
        scene->addChild(grown);
        for (uint64_t f = 0; f <= desktop::SdlRenderer::kPrepareAfterFrames; ++f) {
            draw();
            frames.push_back(snapshot(640, 400, 960));
        }
        return frames;
    };
    const auto own = drawn(false), shared = drawn(true);
    ASSERT_EQ(own.size(), shared.size());
    for (size_t f = 0; f < own.size(); ++f) EXPECT_EQ(differing(own[f], shared[f]), 0) << "frame " << f;

    // Sprites of the two pictures by turns, upright and unscaled.
    for (bool pages : {false, true}) {
        std::string error;
        screen = desktop::Screen::openOffscreen(640, 960, error);
        screen->renderer().setSharesPages(pages);
        scene->removeAllChildren();
        for (int i = 0; i < 8; ++i) {
            auto sprite = pel::Sprite::create();
            sprite->setSpriteFrame(i % 2 ? frame("second", second, 30, 60) : frame("first", first, 60, 30));
            sprite->setPosition(60.0f + 70.0f * static_cast<float>(i), 300);
            scene->addChild(sprite);
        }
        draw();
        draw(); // the first frame loads the pictures, and the page grows with the second
        EXPECT_EQ(screen->renderer().drawCalls(), 8);
        EXPECT_EQ(screen->renderer().batches(), pages ? 1 : 8) << (pages ? "from pages" : "each from its own picture");
    }
}

// A picture turned and zoomed far past the edges of the screen (a tile of the map in the rewind's
// spin) is drawn where it lies on screen, and nowhere else: such triangles are cut to the screen
// before the software renderer gets them (it can crash on them; the rewind's script test shows it).
TEST_F(RenderTest, APictureReachingFarPastTheEdgesIsDrawnWhereItLiesOnScreen) {
    // One cell of a tile set, as the map's tiles are drawn, turned and zoomed nine times over, with a
    // corner on the screen's corner.
    pel::SpriteFrame cell = frame("cell", picture("tiles.png", 512, 128, [](int, int) { return kGreen; }), 128, 128);
    cell.rect.origin.x = 256;
    const pel::Transform turned{-8.94f, 2.905f, -2.905f, -8.94f, 1516.12f, 772.5f};
    screen->renderer().drawFrame(cell, turned, kWhite);
    EXPECT_TRUE(near(at(600, 386), kGreen)) << describe(at(600, 386));
    EXPECT_TRUE(near(at(5, 900), kBlack)) << "outside the cell: " << describe(at(5, 900));
}

// A frame larger than its picture repeats it from the top-left corner (the map's background): a
// 10 × 10 picture, red above blue, over 30 × 30.
TEST_F(RenderTest, AFrameLargerThanItsPictureRepeatsIt) {
    const std::string stripes = picture("stripes.png", 10, 10, [](int, int y) { return y < 5 ? kRed : kBlue; });
    auto sprite = pel::Sprite::create();
    sprite->setSpriteFrame(frame("background", stripes, 30, 30));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    draw();
    for (int x : {102, 115, 128}) {
        EXPECT_TRUE(near(at(x, 127), kRed)) << x << ": " << describe(at(x, 127));
        EXPECT_TRUE(near(at(x, 122), kBlue)) << x << ": " << describe(at(x, 122));
        EXPECT_TRUE(near(at(x, 107), kRed)) << x << ": " << describe(at(x, 107));
        EXPECT_TRUE(near(at(x, 102), kBlue)) << x << ": " << describe(at(x, 102));
    }
    EXPECT_TRUE(near(at(131, 115), kBlack));
}

// Zoomed to scales that put the cells' edges between pixels, a repeated picture still covers its
// whole area: neighbouring cells share their edges, no background shows through a seam.
TEST_F(RenderTest, RepeatedCellsLeaveNoSeamAtAnyZoom) {
    const std::string grass = picture("grass.png", 10, 10, [](int, int) { return kGreen; });
    auto sprite = pel::Sprite::create();
    sprite->setSpriteFrame(frame("ground", grass, 100, 100));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(100.3f, 100.6f);
    scene->addChild(sprite);
    for (float scale : {0.75f, 1.03f, 1.37f, 2.0f}) {
        sprite->setScale(scale);
        draw();
        int seams = 0;
        for (int y = 102; y < static_cast<int>(100 + 100 * scale) - 1; ++y)
            for (int x = 102; x < static_cast<int>(100 + 100 * scale) - 1; ++x) seams += !near(at(x, y), kGreen);
        EXPECT_EQ(seams, 0) << "scale " << scale;
    }
}

// A picture far smaller than the area it repeats over (a 1 × 1 ground) would take the frame forever,
// one quad per pixel: past the frame's share of repeated cells it is stretched over the area instead.
TEST_F(RenderTest, ATinyPictureRepeatedOverALargeAreaIsStretchedOnce) {
    const std::string dot = picture("dot.png", 1, 1, [](int, int) { return kGreen; });
    auto sprite = pel::Sprite::create();
    sprite->setSpriteFrame(frame("ground", dot, 640, 960));
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);
    testing::internal::CaptureStderr();
    draw();
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_LE(screen->renderer().drawCalls(), 1);
    EXPECT_NE(logged.find("a picture of 1 x 1 pixels is repeated over 640 x 960"), std::string::npos) << logged;
    for (auto [x, y] : {std::pair{1, 1}, {320, 480}, {638, 958}}) EXPECT_TRUE(near(at(x, y), kGreen)) << describe(at(x, y));
}

// A picture that cannot be decoded safely is skipped with a line naming it: a header declaring
// 65535 × 65535 pixels (17 GB once decoded), a pipe that would never end, and a sheet damaged on
// disk: cut short, or with a changed byte among its pixels (which its checksum shows).
TEST_F(RenderTest, PicturesThatCannotBeDecodedSafelyAreSkippedByName) {
    PELMORA_NEEDS_PIPES();
    std::string bytes; // the generated tile set, stored as the build writes the sheets
    {
        std::ifstream in(PELMORA_BUILD_DIR "/res/tiles.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 1000u);
    std::ofstream(dir / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::string changed = bytes;
    changed[bytes.size() / 2] ^= 0x10;
    std::ofstream(dir / "changed.png", std::ios::binary) << changed;
    auto pngHeader = [](uint32_t w, uint32_t h) {
        std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32_t v : {w, h})
            for (int shift : {24, 16, 8, 0}) header += static_cast<char>(v >> shift & 0xFF);
        return header + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    };
    std::ofstream(dir / "huge.png", std::ios::binary) << pngHeader(65535, 65535);
    ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    const struct {
        const char* file;
        const char* fault;
    } cases[] = {
        {"huge.png", "it declares 65535 x 65535 pixels"},
        {"pipe.png", "not a regular file"},
        {"cut.png", ""},
        {"changed.png", "CRC"},
    };
    for (const auto& c : cases) {
        const std::string path = (dir / c.file).string();
        auto sprite = pel::Sprite::create();
        sprite->setSpriteFrame(frame(c.file, path, 10, 10));
        scene->addChild(sprite);
        testing::internal::CaptureStderr();
        draw();
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("cannot load the picture '" + path + "': "), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.fault), std::string::npos) << logged;
        EXPECT_EQ(logged.find("': \n"), std::string::npos) << "a reason is given: " << logged;
        sprite->removeFromParent();
    }
}

// A tile map draws its layer's tiles from the right cells of the tile-set picture, at their diamonds,
// in order: a 2 × 2 isometric map with tile (0, 0) red and tile (1, 1), drawn later and lower, blue.
TEST_F(RenderTest, TileMapsDrawTheirCellsInPlace) {
    picture("cells.png", 128, 64, [](int x, int) { return x < 64 ? kRed : kBlue; });
    const std::string tmx = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="isometric" renderorder="right-down" width="2" height="2" tilewidth="64" tileheight="32">
 <tileset firstgid="1" name="cells" tilewidth="64" tileheight="64" tilecount="2" columns="2">
  <image source="cells.png" width="128" height="64"/>
 </tileset>
 <layer id="1" name="ground" width="2" height="2"><data encoding="csv">1,0,
0,2</data></layer>
</map>)";
    std::string error;
    auto map = pel::TmxMap::parse(tmx, "cells.tmx", error);
    ASSERT_TRUE(map) << error;
    auto node = pel::make<pel::TileMapNode>(std::move(*map), dir.str() + "/");
    ASSERT_TRUE(node);
    node->setPosition(100, 100);
    scene->addChild(node);
    draw();
    EXPECT_TRUE(near(at(164, 180), kRed)) << describe(at(164, 180));  // tile (0, 0): 32..96 up from the map's foot
    EXPECT_TRUE(near(at(164, 130), kBlue)) << describe(at(164, 130)); // tile (1, 1) covers it from 0 to 64
    EXPECT_TRUE(near(at(164, 200), kBlack)) << describe(at(164, 200));
    EXPECT_TRUE(near(at(120, 180), kBlack)) << describe(at(120, 180)); // left of both pictures

    // More tiles than a frame repeats cells for: each is still one cell of the atlas, the last one drawn too.
    std::string cells;
    for (int i = 0; i < 150 * 150; ++i) cells += i + 1 < 150 * 150 ? "1," : "2";
    auto large = pel::TmxMap::parse(replaced(replaced(tmx, "\"2\" height=\"2\"", "\"150\" height=\"150\"", 2), "1,0,\n0,2", cells),
                                    "large.tmx", error);
    ASSERT_TRUE(large) << error;
    node->removeFromParent();
    auto largeNode = pel::make<pel::TileMapNode>(std::move(*large), dir.str() + "/");
    largeNode->setPosition(164 - 4800, 100); // tile (149, 149) stands on (164, 100)
    scene->addChild(largeNode);
    draw();
    for (int x : {140, 188}) EXPECT_TRUE(near(at(x, 120), kBlue)) << x << ": " << describe(at(x, 120));
}

// A 30 × 30 board with a 10-pixel green frame around a white centre, stretched to 200 × 100: the
// frame stays 10 pixels wide on every side, the centre takes the rest.
TEST_F(RenderTest, NineSliceKeepsItsCornersAndEdges) {
    const std::string board = picture("board.png", 30, 30, [](int x, int y) {
        return x < 10 || x >= 20 || y < 10 || y >= 20 ? kGreen : kWhite;
    });
    pel::SpriteFrameCache::get().addSpriteFrame(frame("board", board, 30, 30));
    auto nine = pel::Scale9Sprite::create("board", {10, 10, 10, 10}, {200, 100});
    ASSERT_TRUE(nine);
    nine->setAnchorPoint({0, 0});
    nine->setPosition(300, 500);
    scene->addChild(nine);
    draw();
    struct Point {
        int x, y;
        Color4B colour;
    } points[] = {
        {305, 505, kGreen}, {495, 595, kGreen},  // corners
        {305, 550, kGreen}, {495, 550, kGreen},  // left and right edges
        {400, 505, kGreen}, {400, 595, kGreen},  // bottom and top edges
        {315, 550, kWhite}, {485, 550, kWhite}, {400, 515, kWhite}, {400, 585, kWhite}, // the centre
        {295, 550, kBlack}, {505, 550, kBlack}, {400, 605, kBlack},                     // outside
    };
    for (const Point& p : points)
        EXPECT_TRUE(near(at(p.x, p.y), p.colour)) << p.x << ", " << p.y << ": " << describe(at(p.x, p.y));
}

// Labels draw in the TTF font, in Chinese and English, inside the box their measure gives, with the
// outline around the fill; a wrap width makes more lines, never a wider box.
TEST_F(RenderTest, LabelsDrawTheirTextInsideTheirBox) {
    pel::TextMeasurer::install(&screen->text());
    struct Case {
        const char* text;
        float wrap;
    } cases[] = {{"Pelmora", 0}, {"你好，老板", 0}, {"today's customers 今日顾客 and more words", 150}};
    float y = 100;
    for (const Case& c : cases) {
        scene->removeAllChildren();
        auto label = pel::Label::create(c.text, "font.ttf", 40, c.wrap, pel::TextAlign::Left);
        label->setTextColor(kWhite);
        label->enableOutline(kRed, 3);
        label->setAnchorPoint({0, 0});
        label->setPosition(100, y);
        scene->addChild(label);
        const pel::Size size = label->getContentSize();
        ASSERT_GT(size.width, 0) << c.text;
        if (c.wrap > 0) {
            EXPECT_LE(size.width, c.wrap + 2 * 3 + 1) << c.text;
            EXPECT_GT(size.height, 2 * 40) << c.text << " should wrap onto several lines";
        }
        draw();
        int white = 0, red = 0, outside = 0;
        for (int py = 0; py < 960; ++py)
            for (int px = 0; px < 640; ++px) {
                const Color4B c2 = at(px, py);
                if (c2 == kBlack) continue;
                const bool inBox = px >= 99 && px <= 101 + size.width && py >= y - 1 && py <= y + size.height + 1;
                if (!inBox) ++outside;
                if (near(c2, kWhite, 30)) ++white;
                if (near(c2, kRed, 60)) ++red;
            }
        EXPECT_GT(white, 50) << c.text;
        EXPECT_GT(red, 50) << c.text << ": no outline";
        EXPECT_EQ(outside, 0) << c.text << " draws outside its box";
    }

    // Zooming draws text at ever new sizes; the fonts kept open for them stay few and all usable.
    scene->removeAllChildren();
    auto zoomed = pel::Label::create("老板 Boss", "font.ttf", 20);
    zoomed->setTextColor(kWhite);
    zoomed->setPosition(320, 480);
    scene->addChild(zoomed);
    for (int step = 0; step < 40; ++step) {
        zoomed->setScale(0.5f + 0.1f * static_cast<float>(step));
        draw();
    }
    const pel::Rect box = zoomed->getBoundingBox();
    int lit = 0;
    for (int row = static_cast<int>(box.minY()); row < static_cast<int>(box.maxY()); ++row)
        for (int col = static_cast<int>(box.minX()); col < static_cast<int>(box.maxX()); ++col)
            lit += near(at(col, row), kWhite, 40);
    EXPECT_GT(lit, 100) << "the last zoomed label drew nothing";
    pel::TextMeasurer::install(nullptr);
}

// Opacity cascades: a white layer at half opacity over black is mid grey, and half of that again
// inside a parent at half opacity. Draw order puts the higher z-order on top.
// Closing Chinese punctuation never starts a line, at any wrap width: it goes down with the character
// before it, and nothing of the text is lost.
TEST_F(RenderTest, ChinesePunctuationNeverStartsALine) {
    TTF_Font* font = screen->text().font("font.ttf", 32);
    ASSERT_NE(font, nullptr);
    const std::string text = "掌勺二十年，火候最准。心细如发、从不算错账！";
    for (float wrap = 70; wrap < 760; wrap += 8) {
        std::string joined;
        for (const std::string& line : screen->text().layout(text, font, wrap)) {
            for (const char* mark : {"，", "。", "、", "！"}) EXPECT_NE(line.rfind(mark, 0), 0u) << wrap << ": " << line;
            joined += line;
        }
        EXPECT_EQ(joined, text) << wrap;
    }
}

TEST_F(RenderTest, OpacityCascadesAndZOrderStacks) {
    auto half = pel::ColorLayer::create(kWhite, {100, 100});
    half->setOpacity(128);
    half->setPosition(50, 50);
    scene->addChild(half);

    auto parent = pel::Node::create();
    parent->setOpacity(128);
    parent->setPosition(250, 50);
    auto child = pel::ColorLayer::create(kWhite, {100, 100});
    child->setOpacity(128);
    parent->addChild(child);
    scene->addChild(parent);

    auto top = pel::ColorLayer::create(kBlue, {50, 50});
    auto below = pel::ColorLayer::create(kRed, {100, 100});
    top->setPosition(450, 50);
    below->setPosition(450, 50);
    scene->addChild(top, 2);
    scene->addChild(below, 1);
    draw();

    EXPECT_TRUE(near(at(100, 100), {128, 128, 128, 255}, 3)) << describe(at(100, 100));
    EXPECT_TRUE(near(at(300, 100), {64, 64, 64, 255}, 3)) << describe(at(300, 100));
    EXPECT_TRUE(near(at(460, 60), kBlue)) << describe(at(460, 60));
    EXPECT_TRUE(near(at(530, 130), kRed)) << describe(at(530, 130));
}

// A concave polygon is filled only inside its outline; lines have their width.
TEST_F(RenderTest, ShapesFillConcavePolygonsAndThickLines) {
    auto shapes = pel::DrawNode::create();
    // An L: the bar along the bottom and the post on the left; the notch top right stays empty.
    shapes->drawPolygon({{100, 100}, {300, 100}, {300, 150}, {150, 150}, {150, 300}, {100, 300}}, kGreen);
    shapes->drawLine({400, 200}, {600, 200}, kWhite, 6);
    scene->addChild(shapes);
    draw();
    EXPECT_TRUE(near(at(250, 120), kGreen));
    EXPECT_TRUE(near(at(120, 250), kGreen));
    EXPECT_TRUE(near(at(250, 250), kBlack)) << "the notch of the L was filled";
    EXPECT_TRUE(near(at(500, 200), kWhite));
    EXPECT_TRUE(near(at(500, 202), kWhite));
    EXPECT_TRUE(near(at(500, 206), kBlack));
}

} // namespace
