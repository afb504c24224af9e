// The window's measured frame times become whole 1/60 s steps: short frames wait for each other, a
// long one catches up, a pause is not caught up, and no time is lost or made up on the way.

#include "FixedStep.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedStep, MeasuredTimeBecomesWholeSteps) {
    constexpr double step = pel::Director::kFrameInterval;
    struct Frame {
        double elapsed;
        int steps;
    } frames[] = {
        {step, 1},        // a 60 Hz display: one step a frame
        {step / 2, 0},    // a 120 Hz display: a step every other frame
        {step / 2, 1},
        {step * 2.5, 2},  // a slow frame catches up, and the half step waits
        {step / 2, 1},
        {1.0, 6},         // a pause of a second: only FixedStep::kLongestFrame of it is stepped
        {-1.0, 0},        // a clock that went back steps nothing
    };
    desktop::FixedStep clock;
    for (const Frame& f : frames) EXPECT_EQ(clock.steps(f.elapsed), f.steps) << f.elapsed;

    // Ten seconds of uneven frames are six hundred steps.
    desktop::FixedStep uneven;
    int total = 0;
    for (int i = 0; i < 400; ++i) total += uneven.steps(i % 2 ? 0.03 : 0.02);
    EXPECT_EQ(total, 600);
}

} // namespace
