// Customers keep coming through the last minute before closing: at 20:59 the spawn timers still
// run; at 21:00 they stop and the restaurant is closing.

#include "SceneFixture.h"
#include "model/HXRestaurant.h"

namespace {

using pel::test::SceneFixture;

class ClosingTimeTest : public SceneFixture {};

TEST_F(ClosingTimeTest, SpawningGoesOnThroughTwentyFiftyNine) {
    {
        HXGameData* saved = state();
        saved->loadGameState();
        saved->startDayCelue();
        saved->setToday(1, HXGameData::kClosingMinute - 3);
        saved->setIsYingye(true);
        pending.reset(); // the game opens the save anew
    }
    start();
    ASSERT_TRUE(runUntil([&] { return gd->getMinutes() == HXGameData::kClosingMinute - 1; }, 5));
    EXPECT_EQ(gd->getClockTime(), "20:59");
    EXPECT_TRUE(scene->restaurant().isScheduled("shuaClientSchedule"));
    EXPECT_TRUE(scene->restaurant().isScheduled("shuaGuokeSchedule"));
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhaseBusiness);

    ASSERT_TRUE(runUntil([&] { return gd->getMinutes() == HXGameData::kClosingMinute; }, 5));
    run(pel::Director::kFrameInterval);
    EXPECT_FALSE(scene->restaurant().isScheduled("shuaClientSchedule"));
    EXPECT_FALSE(scene->restaurant().isScheduled("shuaGuokeSchedule"));
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhaseClosing);
}

} // namespace
