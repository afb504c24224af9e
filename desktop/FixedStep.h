#pragma once
// Turns the window's measured frame times into whole steps of the game's fixed 1/60 s, the step of
// headless and offscreen play, so the same input gives the same game however fast the machine
// draws. Time short of a step waits for the next frame; a pause longer than kLongestFrame (a drag
// of the window, a debugger) is not caught up. A replay may play faster: `speed` steps of game time
// to a step of the clock.

namespace desktop {

class FixedStep {
public:
    explicit FixedStep(double speed = 1) : speed_(speed) {}

    static constexpr double kLongestFrame = 0.1; // seconds

    // The steps to run now that `elapsed` seconds have passed since the last call.
    int steps(double elapsed);

private:
    double speed_;
    double banked_ = 0; // seconds of game time measured and not yet stepped
};

} // namespace desktop
