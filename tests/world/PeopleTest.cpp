/*
 * Steps walking characters through a running scene and checks their position, facing, act, frame
 * names and posted events. The fixture supplies the scene, a path finder reset to its streets and
 * the host that switches turbo. moveTo starts a walk and the director's steps carry it out, so the
 * tests alternate calls with run or framesUntil before they read the state. Times are counted in
 * frames of 1/60 s.
 */
#include "WorldFixture.h"
#include "app/UIHeadChatData.h"
#include "world/UTMathGeometry.h"

namespace {
// Frames stepped until the first arrival is posted, or -1.
int framesUntil(const std::vector<int>& arrivals, int limit = 600) {
    // The list has to be empty on entry, or the first step would already return 1. The count
    // includes the step that posted the arrival.
    for (int frame = 1; frame <= limit; ++frame) {
        pel::Director::get().step(1.0f / 60.0f);
        if (!arrivals.empty()) return frame;
    }
    return -1;
}
} // namespace

// A tile takes 0.5 s, so three tiles take 3 x 30 = 90 frames; turbo cuts a tile to 6 frames, 3 x 6
// = 18. The 7 given to moveTo comes back as the payload of the arrival event.
TEST_F(WorldTest, ThreeTilesTakeOneAndAHalfSecondsOrAFifthOfThatInTurbo) {
    for (bool turbo : {false, true}) {
        SCOPED_TRACE(turbo);
        host.setTurbo(turbo);
        auto& arrivals = record(notify::PEOPLE_MOVE_ARRIVE_TARGET);
        auto p = walker(5, 25);
        ASSERT_TRUE(p->moveTo(8, 25, 7));
        EXPECT_TRUE(p->isWalking());
        EXPECT_EQ(p->getTilePos(), pel::Vec2(6, 25)); // already the tile it is heading for
        EXPECT_EQ(p->getDirection(), eDirection::DownRight);
        EXPECT_EQ(p->getAct(), ePeopleAct::Moving);
        EXPECT_FLOAT_EQ(p->getContainer()->getScaleX(), 1);
        EXPECT_EQ(framesUntil(arrivals), turbo ? 18 : 90);
        EXPECT_EQ(arrivals, std::vector<int>{7});
        EXPECT_EQ(p->getPosition(), utmath::calcPxPosCenter(8, 25));
        EXPECT_FALSE(p->isWalking());
        EXPECT_EQ(p->getAct(), ePeopleAct::Stop);
        EXPECT_EQ(p->getDirection(), eDirection::DownRight);
        EXPECT_EQ(p->getLocalZOrder(), -int(utmath::calcPxPosCenter(8, 25).y));
        p->removeFromParent();
    }
}

// The second call replaces the target but not the step in progress, so the walker does not turn
// round between two tiles. Code 1 is dropped with its target and only code 2 is posted.
TEST_F(WorldTest, ASecondMoveToFinishesTheCurrentTileFirst) {
    auto& arrivals = record(notify::PEOPLE_MOVE_ARRIVE_TARGET);
    auto p = walker(5, 25);
    ASSERT_TRUE(p->moveTo(10, 25, 1));
    run(0.25f);
    ASSERT_TRUE(p->moveTo(3, 25, 2)); // planned from (6, 25), where it is heading
    run(0.25f);
    EXPECT_EQ(p->getPosition(), utmath::calcPxPosCenter(6, 25));
    // Three frames into the way back, enough for the turn to show. They belong to the 90 frames of
    // the three tiles, which leaves 90 - 3 = 87.
    run(0.05f);
    EXPECT_EQ(p->getDirection(), eDirection::UpLeft);
    EXPECT_FLOAT_EQ(p->getContainer()->getScaleX(), -1);
    EXPECT_EQ(p->getHead()->displayFrameName(), "head101T.png");
    EXPECT_EQ(framesUntil(arrivals), 87); // three more tiles: 1.5 s after reaching (6, 25)
    EXPECT_EQ(arrivals, std::vector<int>{2});
    EXPECT_EQ(p->getTilePos(), pel::Vec2(3, 25));
}

TEST_F(WorldTest, ArrivingWithinNearAndUnreachableTargets) {
    auto& arrivals = record(notify::PEOPLE_MOVE_ARRIVE_TARGET);
    auto p = walker(5, 25);

    // Already there: no walk, the arrival comes on the next frame.
    ASSERT_TRUE(p->moveTo(7, 25, 3, 2));
    // (5, 25) is 2 tiles from (7, 25), within the near distance of 2. The event still waits for a
    // step, so it does not reach the caller inside moveTo.
    EXPECT_FALSE(p->isWalking());
    EXPECT_TRUE(arrivals.empty());
    run(1 / 60.0f);
    EXPECT_EQ(arrivals, std::vector<int>{3});
    ASSERT_TRUE(p->moveTo(5, 25));
    run(0.1f);
    EXPECT_EQ(arrivals.size(), 1u); // no code, nothing posted

    // Near 2 from five tiles away stops two tiles short.
    arrivals.clear();
    ASSERT_TRUE(p->moveTo(10, 25, 4, 2));
    EXPECT_GT(framesUntil(arrivals), 0);
    EXPECT_EQ(p->getTilePos(), pel::Vec2(8, 25));

    // Unreachable: standing, nothing announced.
    arrivals.clear();
    EXPECT_FALSE(p->moveTo(3, 3, 5));
    EXPECT_FALSE(p->isWalking());
    EXPECT_EQ(p->getAct(), ePeopleAct::Stop);
    run(1.0f);
    EXPECT_TRUE(arrivals.empty());

    // setPos ends a walk without arriving.
    ASSERT_TRUE(p->moveTo(12, 25, 6));
    // The four tiles from (8, 25) would take 4 x 0.5 = 2 s, so the run below is long enough to
    // expose a walk that goes on.
    p->setPos(20, 25);
    run(2.0f);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(p->getPosition(), utmath::calcPxPosCenter(20, 25));
}

TEST_F(WorldTest, FacingRuleAndFrames) {
    auto p = walker(10, 10);
    using D = eDirection;
    struct Case {
        int x, y;
        D facing;
    };
    // Off both axes the signs of the offset from (10, 10) decide: (+1, -1) is up-right and (+1,
    // +2) down-right. The cases with a zero offset pin the ties, and the walker's own tile gives
    // down-right.
    for (Case c : {Case{11, 9, D::UpRight}, {11, 10, D::DownRight}, {11, 12, D::DownRight}, {9, 11, D::DownLeft},
                   {9, 10, D::UpLeft}, {9, 9, D::UpLeft}, {10, 11, D::DownLeft}, {10, 9, D::UpRight},
                   {10, 10, D::DownRight}})
        EXPECT_EQ(p->directFaceTo(c.x, c.y), c.facing) << c.x << ", " << c.y;

    // Nothing drawn, no body animation: the walker shows its act's first frame.
    auto still = walker(25, 1);
    ASSERT_TRUE(still->moveTo(25, 3));
    EXPECT_EQ(still->getBody()->getActionByTag(HXPeople::kBodyAnimTag), nullptr);

    // Walking down the street column (+y) in a drawn game: down-left, mirrored, front view.
    pel::Director::get().setDrawing(true);
    auto q = walker(25, 5);
    ASSERT_TRUE(q->moveTo(25, 7));
    EXPECT_EQ(q->getDirection(), D::DownLeft);
    EXPECT_FLOAT_EQ(q->getContainer()->getScaleX(), -1);
    EXPECT_EQ(q->getHead()->displayFrameName(), "head101B.png");

    // The same facing and act again leaves the running animation alone.
    pel::Action* anim = q->getBody()->getActionByTag(HXPeople::kBodyAnimTag);
    ASSERT_NE(anim, nullptr);
    q->setDirAct(D::DownLeft, ePeopleAct::Moving);
    EXPECT_EQ(q->getBody()->getActionByTag(HXPeople::kBodyAnimTag), anim);
    q->setAct(ePeopleAct::Sitting);
    EXPECT_EQ(q->getBody()->getPosition(), pel::Vec2(0, 23.57f));
    EXPECT_EQ(q->getHead()->getPosition(), pel::Vec2(0, 85.57f));
    pel::Director::get().setDrawing(false);
}

TEST_F(WorldTest, HeadChatHitTestAndBobbingHead) {
    auto p = walker(10, 10);
    std::vector<std::pair<std::string, bool>> chats;
    pel::Director::get().events().listen(notify::N_PEOPLE_HEADCHAT_SHOW, [&](const pel::EventData& d) {
        if (auto* data = d.as<UIHeadChatData>(); data && data->target == p.get()) chats.push_back({data->text, data->stays});
    });
    int hidden = 0;
    pel::Director::get().events().listen(notify::N_PEOPLE_HEADCHAT_HIDE,
                                         [&](const pel::EventData& d) { hidden += d.as<HXPeople>() == p.get(); });
    p->headChat("你好", true);
    p->hideChat();
    EXPECT_EQ(chats, (std::vector<std::pair<std::string, bool>>{{"你好", true}}));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(p->getPeopleName(), "子类提供");

    // Body: 40 x 60 standing on the tile point, scaled 1.4.
    pel::Vec2 at = p->getPosition();
    EXPECT_TRUE(p->hitTest(at + pel::Vec2(0, 15)));
    // Half of 40 px scaled by 1.4 is 28, so x = -27 is inside and -30 outside.
    EXPECT_TRUE(p->hitTest(at + pel::Vec2(-27, 20)));
    EXPECT_FALSE(p->hitTest(at + pel::Vec2(-30, 20)));
    EXPECT_FALSE(p->hitTest(at + pel::Vec2(0, -5)));
    pel::Rect box = p->getGuideBoundingBox();
    // The box runs from about 12 to 150.6 px above the tile point; the 30 is half the height of a
    // 60 px frame.
    EXPECT_FLOAT_EQ(box.minY(), at.y + 8.57f * 1.4f);
    EXPECT_FLOAT_EQ(box.maxY(), at.y + (77.57f + 30) * 1.4f);

    p->setHeadYoyoEnable(true);
    run(1.5f);
    EXPECT_EQ(p->getHead()->displayFrameName(), "head101B.png");
    EXPECT_NEAR(p->getHead()->getRotation(), 0, 1e-3);
    // 90 + 33 frames make 2.05 s, just past the 2 s at which tilt and blink begin.
    run(0.55f);
    EXPECT_NEAR(p->getHead()->getRotation(), 15, 1e-3); // tilted after 2 s upright
    EXPECT_EQ(p->getHead()->getPosition(), pel::Vec2(6.25f, 76.27f));
    EXPECT_EQ(p->getHead()->displayFrameName(), "head101X.png"); // the blink, 2 s to 3 s
    p->setHeadYoyoEnable(false);
    EXPECT_EQ(p->getHead()->getNumberOfRunningActions(), 0u);
}
