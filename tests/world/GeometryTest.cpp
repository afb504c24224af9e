/*
 * Pins down the tile arithmetic that placement and drawing rest on. Tiles project to pixels, a
 * direction gives a step of one tile, and world objects combine both to find the tiles around them
 * and their draw order. The remaining cases check the scale animations frame by frame and the
 * fixed points that HXRule draws from.
 */
#include "engine/Director.h"
#include "engine/Random.h"
#include "world/HXRule.h"
#include "world/HXVWorldObj.h"
#include "world/UTMathGeometry.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {
void expectPoint(pel::Vec2 actual, pel::Vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// The local subclass reaches direction from inside, so a test can choose the facing without moving
// the object.
pel::Ptr<HXVWorldObj> objectAt(float x, float y, eDirection d) {
    struct Facing : HXVWorldObj {
        void face(eDirection to) { direction = to; }
    };
    auto obj = std::make_shared<Facing>();
    obj->initFromTilePos(x, y);
    obj->face(d);
    return obj;
}
} // namespace

TEST(TileGeometry, PixelPointsOfTiles) {
    expectPoint(utmath::calcPxPosCenter(0, 0), {2048, 1984});
    expectPoint(utmath::calcPxPosCenter(31, 31), {2048, 0});
    expectPoint(utmath::calcPxPosCenter(20, 24), {1792, 576});
    expectPoint(utmath::calcTilePosCenter(2048, 2048), {0, 0});
    // The two functions are not exact inverses. The pixel point of a tile is its lower corner,
    // which is the grid corner (x + 1, y + 1): tile (20, 24) gives (1792, 576), and that converts
    // back to (21, 25).
    for (auto [x, y] : {std::pair{0, 0}, {5, 7}, {31, 2}, {20, 24}})
    {
        pel::Vec2 px = utmath::calcPxPosCenter(float(x), float(y));
        expectPoint(utmath::calcTilePosCenter(px.x, px.y), {x + 1.0f, y + 1.0f});
    }
}

TEST(TileGeometry, PointJustInsideADiamondRoundsDownToItsTile) {
    // Top corner of tile (5, 7) is the projection of (5, 7): px = 64 (u - v + 32), py = 32 (64 - u - v).
    pel::Vec2 top{64.0f * (5 - 7 + 32), 32.0f * (64 - 5 - 7)};
    // The corner lies at (1920, 1664). Half a pixel below it u and v are both about 0.008 larger,
    // so (5.008, 7.008) rounds down to the tile; y falls as the point moves down the screen.
    pel::Vec2 tile = utmath::calcTilePosCenter(top.x, top.y - 0.5f);
    EXPECT_EQ(int(std::floor(tile.x)), 5);
    EXPECT_EQ(int(std::floor(tile.y)), 7);
}

TEST(Direction, TurningTable) {
    struct Row {
        eDirection d, inverse, left, right;
        int dx, dy;
    };
    using D = eDirection;
    // The first four rows go round clockwise, so right is the next row, left the one before and
    // inverse two on. Unset and the out-of-range 9 turn to DownRight whichever way is asked, but
    // have no step.
    const Row rows[] = {{D::UpLeft, D::DownRight, D::DownLeft, D::UpRight, -1, 0},
                        {D::UpRight, D::DownLeft, D::UpLeft, D::DownRight, 0, -1},
                        {D::DownRight, D::UpLeft, D::UpRight, D::DownLeft, 1, 0},
                        {D::DownLeft, D::UpRight, D::DownRight, D::UpLeft, 0, 1},
                        {D::Unset, D::DownRight, D::DownRight, D::DownRight, 0, 0},
                        {static_cast<D>(9), D::DownRight, D::DownRight, D::DownRight, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.d));
        EXPECT_EQ(getInverseDirection(r.d), r.inverse);
        EXPECT_EQ(getLeftDirection(r.d), r.left);
        EXPECT_EQ(getRightDirection(r.d), r.right);
        EXPECT_EQ(getXMultiplyByDirection(r.d), r.dx);
        EXPECT_EQ(getYMultiplyByDirection(r.d), r.dy);
    }
}

TEST(WorldObject, PositionsAroundIt) {
    auto upLeft = objectAt(10, 10, eDirection::UpLeft);
    expectPoint(upLeft->getPosInFrontOfMe(1), {9, 10});
    expectPoint(upLeft->getPosBehindMe(1), {11, 10});
    expectPoint(upLeft->getPosBesideLeftOfMe(1), {10, 11});
    expectPoint(upLeft->getPosBesideRightOfMe(1), {10, 9});
    expectPoint(upLeft->getPosInFrontOfMe(2), {8, 10});

    auto unset = objectAt(10, 10, eDirection::Unset);
    // Unset has no step, so the front is the object's own tile. The other three turn first, which
    // gives DownRight and its +1 in x: 10 + 2 = 12.
    expectPoint(unset->getPosInFrontOfMe(2), {10, 10});
    expectPoint(unset->getPosBehindMe(2), {12, 10});
    expectPoint(unset->getPosBesideLeftOfMe(2), {12, 10});
    expectPoint(unset->getPosBesideRightOfMe(2), {12, 10});
}

TEST(WorldObject, DrawOrderFollowsScreenHeight) {
    auto layer = pel::Node::create();
    auto a = objectAt(3, 9, eDirection::Unset), b = objectAt(8, 4, eDirection::Unset), c = objectAt(8, 5, eDirection::Unset);
    layer->addChild(a);
    layer->addChild(b);
    layer->addChild(c);
    a->setPos(3, 9);
    b->setPos(8, 4);
    c->setPos(8, 5);
    // Tiles with the same x + y share a height: 3 + 9 and 8 + 4 both give y = 1600 and order
    // -1600. Tile (8, 5) gives 1568 and so the higher order -1568.
    EXPECT_EQ(a->getLocalZOrder(), b->getLocalZOrder());
    EXPECT_EQ(a->getLocalZOrder(), -int(utmath::calcPxPosCenter(3, 9).y));
    EXPECT_GT(c->getLocalZOrder(), b->getLocalZOrder()); // lower on screen, in front
    EXPECT_EQ(layer->getChildren().back(), c);
}

TEST(WorldObject, TapAndSpawnAnimationsReturnToRestingScale) {
    pel::Director::get().reset();
    auto scene = pel::Node::create();
    pel::Director::get().runScene(scene);
    auto obj = objectAt(10, 10, eDirection::Unset);
    scene->addChild(obj);

    obj->clickResponse();
    for (int i = 0; i < 3; ++i) pel::Director::get().step(1 / 60.0f); // 0.05 s: squashed
    EXPECT_NEAR(obj->getScaleX(), 0.9f, 1e-3);
    for (int i = 0; i < 3; ++i) pel::Director::get().step(1 / 60.0f); // stretched
    EXPECT_NEAR(obj->getScaleY(), 1.2f, 1e-3);
    for (int i = 0; i < 10; ++i) pel::Director::get().step(1 / 60.0f);
    EXPECT_FLOAT_EQ(obj->getScaleX(), 1.0f);

    obj->setVisible(false);
    obj->spawnEffect();
    EXPECT_TRUE(obj->isVisible());
    EXPECT_NEAR(obj->getScaleX(), 0.0001f, 1e-6);
    for (int i = 0; i < 18; ++i) pel::Director::get().step(1 / 60.0f); // 0.3 s
    EXPECT_NEAR(obj->getScaleY(), 1.2f, 1e-3);
    for (int i = 0; i < 3; ++i) pel::Director::get().step(1 / 60.0f);
    EXPECT_NEAR(obj->getScaleX(), 1.2f, 1e-3);
    EXPECT_NEAR(obj->getScaleY(), 1.1f, 1e-3);
    for (int i = 0; i < 10; ++i) pel::Director::get().step(1 / 60.0f);
    EXPECT_FLOAT_EQ(obj->getScaleY(), 1.0f);
    // The director outlives the test and holds the scene, so it is reset to leave nothing running
    // for the next test.
    pel::Director::get().reset();
}

TEST(MapRule, DoorStreetAndLandEdges) {
    // A fixed seed makes the draws repeatable. The sets keep each distinct point once, so
    // comparing them whole shows that the expected points all turned up and no others did.
    pel::Random::shared().seed(7);
    expectPoint(HXRule::getDoorPos(), {20, 24});
    std::set<std::pair<float, float>> outDoor, all, lower;
    for (int i = 0; i < 200; ++i) {
        pel::Vec2 p = HXRule::getOutDoorPos();
        outDoor.insert({p.x, p.y});
        p = HXRule::getLandEdge(0);
        all.insert({p.x, p.y});
        p = HXRule::getLandEdge(6);
        lower.insert({p.x, p.y});
    }
    using P = std::set<std::pair<float, float>>;
    // The door's column 20 and its two neighbours, one row beyond the door: y = 25 against 24.
    EXPECT_EQ(outDoor, (P{{19, 25}, {20, 25}, {21, 25}}));
    EXPECT_EQ(all, (P{{0, 25}, {25, 0}, {25, 31}, {31, 25}}));
    EXPECT_EQ(lower, (P{{25, 31}, {31, 25}}));
    expectPoint(HXRule::getLandEdge(2), {25, 0});
}
