#pragma once
// Plays a replay's input into the running game: before each step the input recorded before that
// frame, given to the platform's input calls as a host would give it, and the frame size it had.

#include "shell/Replay.h"

class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);

    const Replay& replay() const { return replay_; }
    void beforeStep();
    bool finished() const { return frame_ >= replay_.endFrame; }
    // Plays the rest on the fixed step, as fast as the machine allows.
    void runHeadless();
    // The input that came after the last step.
    void finish();

private:
    void deliverUpTo(long frame);

    Replay replay_;
    long frame_ = 0;
    size_t next_ = 0;
};
