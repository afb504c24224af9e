// The map view: the whole premises framed in any window, centred on the premises, scrolled by one
// finger within the map's edges, pinch-zoomed about the screen centre between its limits, and short
// taps still acting on the tile under them.

#include "SceneFixture.h"

#include "app/UTLanguage.h"
#include "model/HXRestaurant.h"

namespace pel {
// A window size as "640x960" in the cases' listing.
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }
} // namespace pel

namespace {

using pel::Vec2;
using pel::test::SceneFixture;

class MapViewTest : public SceneFixture {
protected:
    void TearDown() override {
        SceneFixture::TearDown();
        pel::Director::get().setFrameSize(pel::Director::kDesignSize);
    }

    static pel::EventDispatcher& input() { return pel::Director::get().events(); }
    static void down(std::initializer_list<std::pair<int, Vec2>> f) { input().touchesBegan(f); }
    static void move(std::initializer_list<std::pair<int, Vec2>> f) { input().touchesMoved(f); }
    static void up(std::initializer_list<std::pair<int, Vec2>> f) { input().touchesEnded(f); }

    Vec2 mapAt() const { return scene->getMap()->getPosition(); }
    float scale() const { return scene->getMap()->getScale(); }
    // Where a piece's middle shows on the screen.
    Vec2 onScreen(HXStaticItem* piece) const { return scene->getWorldLayer()->convertToWorldSpace(middle(piece->getHitArea())); }
    // A pinch with fingers 1 and 2 either side of `centre`, from `from` apart to `to` apart.
    static void pinch(Vec2 centre, float from, float to) {
        down({{1, centre - Vec2{from / 2, 0}}, {2, centre + Vec2{from / 2, 0}}});
        move({{1, centre - Vec2{to / 2, 0}}, {2, centre + Vec2{to / 2, 0}}});
        up({{1, centre - Vec2{to / 2, 0}}, {2, centre + Vec2{to / 2, 0}}});
    }
};

// The first view shows the whole premises of the level, walls and door step included, as large as the
// window allows; after the window changes shape they are framed again.
struct FramingCase {
    pel::Size window;
    int level;
};
class MapFraming : public MapViewTest, public ::testing::WithParamInterface<FramingCase> {
protected:
    // The premises' area on the screen lies within it, and fills it across or down.
    void expectFramed(const char* when) {
        const pel::Size visible = pel::Director::get().getVisibleSize();
        const pel::Rect area = scene->getResturantArea();
        const Vec2 a = scene->getMap()->convertToWorldSpace({area.minX(), area.minY()});
        const Vec2 b = scene->getMap()->convertToWorldSpace({area.maxX(), area.maxY()});
        EXPECT_GE(a.x, -0.5f) << when;
        EXPECT_GE(a.y, -0.5f) << when;
        EXPECT_LE(b.x, visible.width + 0.5f) << when;
        EXPECT_LE(b.y, visible.height + 0.5f) << when;
        EXPECT_TRUE(b.x - a.x > 0.99f * visible.width || b.y - a.y > 0.99f * visible.height) << when;
    }
};

TEST_P(MapFraming, TheFirstViewShowsTheWholePremises) {
    {
        HXGameData* saved = state();
        saved->loadGameState();
        saved->setLevel(GetParam().level);
        pending.reset(); // the game opens the save anew
    }
    pel::Director::get().setFrameSize(GetParam().window);
    start();
    expectFramed("at the start");
    // The window turned the other way round.
    pel::Director::get().setFrameSize({GetParam().window.height, GetParam().window.width});
    run(1.0f / 60);
    expectFramed("turned");
}

INSTANTIATE_TEST_SUITE_P(Windows, MapFraming,
                         ::testing::Values(FramingCase{{640, 960}, 1}, FramingCase{{960, 640}, 2},
                                           FramingCase{{1920, 1080}, 1}, FramingCase{{1280, 720}, 11}),
                         [](const auto& c) {
                             const pel::Size w = c.param.window;
                             return std::to_string(static_cast<int>(w.width)) + "x" +
                                    std::to_string(static_cast<int>(w.height)) + "level" + std::to_string(c.param.level);
                         });

// The screen is 640 x 960; the map 4096 x 2048. At scale 1 the premises' middle tile (t, t) stands on
// map point (2048, 32 * (62 - 2t)) and comes to the screen centre (320, 480).
TEST_F(MapViewTest, TheViewCentresOnThePremisesOfEachLevel) {
    start();
    struct Case {
        int level;
        float scale;
        Vec2 expected;
    };
    const Case cases[] = {
        {1, 1, {-1728, -320}}, // tile 18.5
        {6, 1, {-1728, -480}}, // tile 16
        {11, 1, {-1728, -640}}, // tile 13.5
        // zoomed out all the way, the centre would lift the map's bottom edge above the screen's
        {11, 0.46875f, {-640, 0}},
    };
    for (const Case& c : cases) {
        gd->setLevel(c.level);
        scene->getMap()->setScale(c.scale);
        scene->verifyAndSetMapPosition(0, 0);
        scene->focusAtCenter(false);
        EXPECT_EQ(mapAt(), c.expected) << "level " << c.level << " at scale " << c.scale;
    }

    // Animated, the map glides there in 0.4 s.
    scene->getMap()->setScale(1);
    scene->verifyAndSetMapPosition(-1000, -100);
    scene->focusAtTile(18.5f, 18.5f, true);
    run(0.2f);
    EXPECT_GT(mapAt().x, -1728);
    EXPECT_LT(mapAt().x, -1000);
    run(0.25f);
    EXPECT_EQ(mapAt(), (Vec2{-1728, -320}));
}

// One finger: moves of up to 5 units are still a tap on the piece under it; longer ones scroll the
// map with the finger, never past the map's edges, and tap nothing.
TEST_F(MapViewTest, OneFingerTapsOrScrollsWithinTheMap) {
    start();
    scene->getMap()->setScale(1);
    std::vector<std::string> alerts;
    input().listen(notify::N_ALERT_LABEL, [&](const pel::EventData& d) { alerts.push_back(d.asText()); });
    scene->restaurant().startDay();
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    ASSERT_NE(stove, nullptr);
    struct Case {
        Vec2 finger;
        bool tap;
        Vec2 shift; // of the map from the centred view
    };
    const Case cases[] = {
        {{0, 0}, true, {0, 0}},
        {{4, -5}, true, {0, 0}},
        {{6, 0}, false, {6, 0}},
        {{0, -6}, false, {0, -6}},
        {{-40, 25}, false, {-40, 25}},
        {{5000, 5000}, false, {1728, 320}},      // the map's left and bottom edges at the screen's
        {{-5000, -5000}, false, {-1728, -768}},  // its right and top edges: 640 - 4096, 960 - 2048
    };
    for (const Case& c : cases) {
        scene->focusAtCenter(false);
        const Vec2 centred = mapAt(), at = onScreen(stove);
        const size_t before = alerts.size();
        down({{0, at}});
        move({{0, at + c.finger * 0.5f}});
        move({{0, at + c.finger}});
        up({{0, at + c.finger}});
        EXPECT_EQ(mapAt() - centred, c.shift) << "finger moved " << c.finger.x << ", " << c.finger.y;
        EXPECT_EQ(alerts.size(), before + (c.tap ? 1 : 0)) << "finger moved " << c.finger.x << ", " << c.finger.y;
    }
    // The stove was tapped with no order waiting.
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.front(), UTLanguage::getLocalizedString("提示没有要做的菜"));
}

TEST_F(MapViewTest, APinchZoomsAboutTheScreenCentreAndTheFingerLeftScrollsOn) {
    start();
    scene->getMap()->setScale(1);
    scene->focusAtCenter(false);
    scene->restaurant().startDay();
    const Vec2 centre{320, 480};
    const Vec2 under = scene->getMap()->convertToNodeSpace(centre);
    int taps = 0;
    input().listen(notify::N_ALERT_LABEL, [&](const pel::EventData&) { ++taps; });
    HXStaticItem* stove = firstOf(gd->getChufangItems());
    const Vec2 at = onScreen(stove);

    // Off-centre fingers on the stove, spread from 100 to 150 apart: 1.5 times the scale.
    down({{1, at - Vec2{50, 0}}, {2, at + Vec2{50, 0}}});
    move({{1, at - Vec2{75, 0}}, {2, at + Vec2{75, 0}}});
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    EXPECT_EQ(scene->getMap()->convertToNodeSpace(centre), under);

    // One finger lifts; the other scrolls on from where it is, after the threshold.
    up({{1, at - Vec2{75, 0}}});
    const Vec2 zoomed = mapAt();
    move({{2, at + Vec2{75 + 3, 0}}});
    EXPECT_EQ(mapAt(), zoomed);
    move({{2, at + Vec2{75 + 20, 10}}});
    EXPECT_EQ(mapAt(), (zoomed + Vec2{20, 10}));
    up({{2, at + Vec2{75 + 20, 10}}});
    EXPECT_EQ(taps, 0) << "a pinch is no tap";
    EXPECT_FLOAT_EQ(scale(), 1.5f);
}

// The smallest scale is the one at which the map just covers a screen of that shape; pinching
// further in or out stops at the limits, with the map still covering the whole screen.
class MapScaleLimits : public MapViewTest, public ::testing::WithParamInterface<std::pair<pel::Size, float>> {};

TEST_P(MapScaleLimits, PinchesStopAtTheLimitsAndTheMapCoversTheScreen) {
    const auto [window, minimum] = GetParam();
    pel::Director::get().setFrameSize(window);
    start();
    const pel::Size visible = pel::Director::get().getVisibleSize(), map = scene->getMap()->getContentSize();
    const Vec2 centre{visible.width / 2, visible.height / 2};
    EXPECT_FLOAT_EQ(scene->getMinMapScale(), minimum);
    for (int pinches = 0; pinches < 3; ++pinches) pinch(centre, 100, 300);
    EXPECT_FLOAT_EQ(scale(), HXResturantScene::kMaxMapScale);
    for (int pinches = 0; pinches < 3; ++pinches) pinch(centre, 300, 10);
    EXPECT_FLOAT_EQ(scale(), minimum);
    const Vec2 at = mapAt();
    EXPECT_LE(at.x, 0);
    EXPECT_LE(at.y, 0);
    EXPECT_GE(at.x + map.width * minimum, visible.width - 1e-3f);
    EXPECT_GE(at.y + map.height * minimum, visible.height - 1e-3f);
    const bool fitsOneWay = std::abs(map.width * minimum - visible.width) < 1e-3f ||
                            std::abs(map.height * minimum - visible.height) < 1e-3f;
    EXPECT_TRUE(fitsOneWay);
}

// The desktop window may change shape while the game runs: a taller one raises the smallest scale, and
// the premises are framed again.
TEST_F(MapViewTest, AWindowMadeTallerStillShowsOnlyTheMap) {
    start();
    for (int pinches = 0; pinches < 3; ++pinches) pinch({320, 480}, 300, 10);
    ASSERT_FLOAT_EQ(scale(), 0.46875f);
    pel::Director::get().setFrameSize({640, 1040});
    run(1.0f / 60);
    EXPECT_FLOAT_EQ(scene->getMinMapScale(), 0.5078125f); // 1040 / 2048
    EXPECT_GE(scale(), 0.5078125f);
    EXPECT_LE(mapAt().x, 0);
    EXPECT_LE(mapAt().y, 0);
    EXPECT_GE(mapAt().x + 4096 * scale(), 640);
    EXPECT_GE(mapAt().y + 2048 * scale(), 1040);
}

// Where the map covering the screen would leave part of the premises out of view, zooming out goes on
// until they are all in it; the map is then centred on the screen, lawn beyond its edges.
TEST_F(MapViewTest, ZoomingOutStopsWithTheWholePremisesInView) {
    {
        HXGameData* saved = state();
        saved->loadGameState();
        saved->setLevel(11);
        pending.reset(); // the game opens the save anew
    }
    start();
    const pel::Rect area = scene->getResturantArea();
    EXPECT_FLOAT_EQ(scene->getMinMapScale(), 640 / area.size.width);
    for (int pinches = 0; pinches < 3; ++pinches) pinch({320, 480}, 300, 10);
    EXPECT_FLOAT_EQ(scale(), scene->getMinMapScale());
    EXPECT_FLOAT_EQ(mapAt().y, (960 - 2048 * scale()) / 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, MapScaleLimits,
                         ::testing::Values(std::pair{pel::Size{640, 960}, 0.46875f},   // 960 / 2048
                                           std::pair{pel::Size{1280, 1280}, 0.3125f},  // 640 / 2048
                                           std::pair{pel::Size{2000, 500}, 0.625f}),   // 2560 / 4096: 640 units high, 2560 across
                         [](const auto& window) {
                             const pel::Size w = window.param.first;
                             return std::to_string(static_cast<int>(w.width)) + "x" + std::to_string(static_cast<int>(w.height));
                         });

} // namespace
