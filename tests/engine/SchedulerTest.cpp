/*
 * Checks the timers and per-frame updates that nodes register with the scheduler. Game time moves
 * when a test calls run(), or Director::step() for one long frame, so firings can be counted
 * exactly. A timer belongs to a node and a key, and it advances while its node is in the running
 * scene.
 */
#include "engine/Director.h"
#include "engine/Node.h"
#include "support/SceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pel;

using SchedulerTest = test::SceneTest;

TEST_F(SchedulerTest, RepeatingAndOneShotTimersFireOnTime) {
    int ticks = 0, once = 0;
    scene->schedule("clock", 0.5f, [&](float) { ++ticks; });
    scene->scheduleOnce("F", 3.5f, [&](float) { ++once; });
    run(3.4f);
    // The sixth tick falls at 3.0 s; the seventh is due at 3.5 s, together with the one-shot.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(once, 0);
    run(0.1f);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scene->isScheduled("F"));
    run(10);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, LongFrameFiresEveryDueTimeInTimeOrder) {
    std::vector<std::string> fired;
    scene->schedule("fast", 0.125f, [&](float) { fired.push_back("fast"); });
    scene->schedule("slow", 0.25f, [&](float) { fired.push_back("slow"); });
    Director::get().step(0.5f); // ties go to the timer scheduled first
    // In one step "fast" is due at 0.125, 0.25, 0.375 and 0.5 and "slow" at 0.25 and 0.5. Firing
    // timer by timer would give four "fast" and then two "slow".
    EXPECT_EQ(fired, (std::vector<std::string>{"fast", "fast", "slow", "fast", "fast", "slow"}));
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyReplacesItsInterval) {
    int ticks = 0;
    scene->schedule("employeeDrive", 0.5f, [&](float) { ++ticks; });
    run(1.0f);
    ASSERT_EQ(ticks, 2);
    scene->schedule("employeeDrive", 0.1f, [&](float) { ++ticks; });
    EXPECT_FLOAT_EQ(Director::get().scheduler().intervalOf(scene.get(), "employeeDrive"), 0.1f);
    run(1.0f);
    // One second at 0.1 s adds 10 ticks to the 2 already counted; an old timer left running would
    // add 2 more.
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(Director::get().scheduler().timerCount(), 1u);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    int a = 0, b = 0;
    scene->schedule("a", 0.1f, [&](float) {
        if (++a == 3) scene->unschedule("a");
    });
    scene->schedule("b", 0.1f, [&](float) {
        ++b;
        scene->unschedule("a");
    });
    run(1.0f);
    EXPECT_EQ(a, 1); // "b" removes "a" right after its first firing
    EXPECT_EQ(b, 10);

    int again = 0;
    scene->scheduleOnce("again", 0.2f, [&](float) {
        // The callback schedules its own key while it is firing, and the new timer must outlive
        // the one-shot that made it. The replacement only counts, so the total stops at 2.
        if (++again < 3) scene->scheduleOnce("again", 0.2f, [&](float) { ++again; });
    });
    run(1.0f);
    EXPECT_EQ(again, 2);
}

TEST_F(SchedulerTest, TimersStopWhenTheNodeLeavesAndWaitUntilItEnters) {
    auto child = Node::create();
    int ticks = 0;
    child->schedule("baixingDrive", 0.5f, [&](float) { ++ticks; });
    run(1.0f);
    EXPECT_EQ(ticks, 0) << "a node outside the running scene waits";
    scene->addChild(child);
    run(1.0f);
    // The second spent outside the scene is not made up: two ticks, not four.
    EXPECT_EQ(ticks, 2);
    child->removeFromParent();
    run(1.0f);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(child->isScheduled("baixingDrive"));

    // Removal without cleanup only pauses: the timer resumes with its remaining time.
    auto other = Node::create();
    scene->addChild(other);
    int otherTicks = 0;
    other->schedule("t", 1.0f, [&](float) { ++otherTicks; });
    run(0.5f);
    other->removeFromParent(false);
    run(5.0f);
    scene->addChild(other);
    // Half of the interval passed before the removal and the 5 s outside do not count, so this
    // half second completes it.
    run(0.5f);
    EXPECT_EQ(otherTicks, 1);
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameByPriority) {
    std::vector<int> order;
    struct Ticker : Node {
        std::vector<int>* out = nullptr;
        int id = 0;
        void update(float) override { out->push_back(id); }
    };
    auto late = std::make_shared<Ticker>();
    late->out = &order;
    late->id = 2;
    auto early = std::make_shared<Ticker>();
    early->out = &order;
    early->id = 1;
    // Added in the opposite order to their priorities, so the result 1, 2 shows that the lower
    // priority value runs first.
    scene->addChild(late);
    scene->addChild(early);
    late->scheduleUpdate(5);
    early->scheduleUpdate(-5);
    run(2.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}
