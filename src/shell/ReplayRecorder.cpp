/*
 * Collects inputs through a tap on the event dispatcher and size changes by comparison before each
 * step, both stamped with the count of steps begun so far.
 */
#include "shell/ReplayRecorder.h"

#include "engine/Director.h"

ReplayRecorder::ReplayRecorder(Replay start) : replay_(std::move(start)) {
    replay_.frameSize = lastSize_ = pel::Director::get().getFrameSize();
    // The tap holds `this`, so the recorder must stay in place, and its destructor removes the
    // tap.
    pel::Director::get().events().setInputTap([this](const pel::EventDispatcher::Input& input) {
        Replay::Entry entry;
        entry.frame = frame_;
        entry.input = input;
        replay_.entries.push_back(std::move(entry));
    });
}

ReplayRecorder::~ReplayRecorder() {
    // At shutdown the director may already be gone.
    if (pel::Director::alive()) pel::Director::get().events().setInputTap(nullptr);
}

void ReplayRecorder::beforeStep() {
    const pel::Size now = pel::Director::get().getFrameSize();
    if (now != lastSize_) {
        lastSize_ = now;
        Replay::Entry entry;
        entry.frame = frame_;
        entry.resize = true;
        entry.size = now;
        replay_.entries.push_back(entry);
    }
    ++frame_;
}

Replay ReplayRecorder::replay() const {
    Replay out = replay_;
    // Set on a copy, so recording can go on afterwards.
    out.endFrame = frame_;
    return out;
}
