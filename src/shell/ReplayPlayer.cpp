/*
 * Feeds recorded entries to the director in order. `frame_` counts the steps begun and `next_`
 * marks the first entry not yet delivered, so none goes out twice.
 */
#include "shell/ReplayPlayer.h"

#include "engine/Director.h"

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

void ReplayPlayer::deliverUpTo(long frame) {
    pel::Director& director = pel::Director::get();
    for (; next_ < replay_.entries.size() && replay_.entries[next_].frame <= frame; ++next_) {
        const Replay::Entry& e = replay_.entries[next_];
        if (e.resize) director.setFrameSize(e.size);
        else director.events().deliver(e.input);
    }
}

void ReplayPlayer::beforeStep() {
    // Delivered before counting, so entries of frame 0 arrive ahead of the first step.
    deliverUpTo(frame_);
    ++frame_;
}

void ReplayPlayer::runHeadless() {
    while (!finished()) {
        beforeStep();
        pel::Director::get().step(pel::Director::kFrameInterval);
    }
}

// Entries stamped with the end frame are still waiting when the steps run out.
void ReplayPlayer::finish() { deliverUpTo(replay_.endFrame); }
