// Counting numbers: large changes count up in about twenty ticks, small ones show at once.

#include "UIFixture.h"

#include "engine/Label.h"
#include "ui/UTRollLabel.h"

namespace pel::test {
namespace {

class RollLabelTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        label = Label::create("", "font.ttf", 25);
        scene->addChild(label);
        roll = UTRollLabel::create(label, "%d");
        ASSERT_TRUE(roll);
    }
    // The numbers the label shows, one per tick, until the count stops.
    std::vector<int> ticks() {
        std::vector<int> shown;
        for (int i = 0; i < 200 && roll->isRolling(); ++i) {
            Director::get().step(UTRollLabel::kTickSeconds);
            shown.push_back(std::stoi(label->getString()));
        }
        return shown;
    }
    Ptr<Label> label;
    std::unique_ptr<UTRollLabel> roll;
};

TEST_F(RollLabelTest, CountsInStepsOfAboutATwentiethOfTheChange) {
    struct Case {
        int from, to;
        std::vector<int> firstTicks;
        std::size_t tickCount;
    };
    const Case cases[] = {
        {0, 100, {5, 10, 15}, 21},   // 20 steps of 5, the 21st tick stops on the target
        {0, 30, {1, 2, 3}, 30},      // 1.5 a tick truncates to 1 until less than 1.5 is left
        {100, 40, {97, 94, 91}, 21}, // down as well
    };
    for (const Case& c : cases) {
        roll->set(c.from);
        roll->to(c.to);
        EXPECT_EQ(label->getString(), std::to_string(c.from)) << "counting starts on the next tick";
        const std::vector<int> shown = ticks();
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 3), c.firstTicks) << c.from << "->" << c.to;
        EXPECT_EQ(shown.size(), c.tickCount) << c.from << "->" << c.to;
        EXPECT_EQ(shown.back(), c.to);
        EXPECT_EQ(roll->getCurrent(), c.to);
    }
    roll->set(0);
    roll->to(30);
    EXPECT_EQ(ticks()[28], 29) << "the last whole step before the remainder";
}

TEST_F(RollLabelTest, AChangeOfLessThanTwentyShowsAtOnce) {
    roll->set(0);
    roll->to(10);
    EXPECT_EQ(label->getString(), "10");
    EXPECT_FALSE(roll->isRolling());
    roll->to(-9);
    EXPECT_EQ(label->getString(), "-9");
}

TEST_F(RollLabelTest, SettingANumberStopsACountUnderWay) {
    roll->set(0);
    roll->to(1000);
    Director::get().step(UTRollLabel::kTickSeconds * 3);
    roll->set(20);
    run(1);
    EXPECT_EQ(label->getString(), "20");
}

TEST_F(RollLabelTest, ALabelGoneBeforeItsCounterLeavesNothingRunning) {
    roll->set(0);
    roll->to(1000);
    label->removeFromParent();
    label.reset();
    run(0.1f);
    roll->to(5);
    roll.reset();
}

} // namespace
} // namespace pel::test
