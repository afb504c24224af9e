#pragma once
// Records a session into a replay: every input as it enters the platform's touch, key, wheel and
// zoom calls (the point every host's input goes through), with the frame it came before, and the
// frame size whenever it changes. Made before the game's first step; beforeStep() runs before each.

#include "shell/Replay.h"

class ReplayRecorder {
public:
    // `start`: what the recording starts from (seed, language, starting save).
    explicit ReplayRecorder(Replay start);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void beforeStep();
    // The session so far, ending at this frame.
    Replay replay() const;

private:
    Replay replay_;
    long frame_ = 0;
    pel::Size lastSize_;
};
