// Rescheduling a timer mid-period keeps the time since it last fired: the spawn timer switched to
// turbo fires as soon as the shorter interval has passed, not a whole new interval later.

#include "engine/Director.h"
#include "engine/Node.h"
#include "support/SceneTest.h"

#include <gtest/gtest.h>

using namespace pel;

using TimerPeriodTest = test::SceneTest;

TEST_F(TimerPeriodTest, ReschedulingKeepsTheTimeSinceTheLastFiring) {
    int ticks = 0;
    scene->schedule("shuaBaixing", 2.0f, [&](float) { ++ticks; });
    run(1.5f);
    ASSERT_EQ(ticks, 0);
    // Turbo: 1.5 s have passed of a 0.5 s interval, so it fires on the next frame, then every 0.5 s.
    scene->schedule("shuaBaixing", 0.5f, [&](float) { ++ticks; });
    Director::get().step(Director::kFrameInterval);
    EXPECT_EQ(ticks, 1);
    run(1.0f);
    EXPECT_EQ(ticks, 3);

    // The same interval again mid-period changes nothing of when it fires.
    int slow = 0;
    scene->schedule("clock", 1.0f, [&](float) { ++slow; });
    run(0.6f);
    scene->schedule("clock", 1.0f, [&](float) { ++slow; });
    run(0.5f);
    EXPECT_EQ(slow, 1);
}
