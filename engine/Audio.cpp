/*
 * Holds the one installed audio back end and implements the silent recorder that stands in by
 * default. Play calls append to bounded records, while stop and pause calls only change flags and
 * counters, so what was played can still be read afterwards.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace pel {
namespace {
// Built on first use, so it does not depend on the order in which statics are initialised.
std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudio>();
    return backend;
}
} // namespace

void HeadlessAudio::playMusic(const std::string& file, bool loop) {
    music_ = file;
    musicLoops_ = loop;
    musicActive_ = true;
    musicPaused_ = false;
    musicPlayed_.push_back(file);
    if (musicPlayed_.size() > kRecordLength) musicPlayed_.erase(musicPlayed_.begin());
}

// Only a stop that ends active music is counted; music_ keeps its name.
void HeadlessAudio::stopMusic() {
    if (musicActive_) ++musicStops_;
    musicActive_ = false;
    musicPaused_ = false;
}

void HeadlessAudio::pauseMusic() {
    if (musicActive_) musicPaused_ = true;
}

void HeadlessAudio::resumeMusic() { musicPaused_ = false; }

unsigned HeadlessAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Effect e;
    e.id = nextEffectId_++;
    e.file = file;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    effects_.push_back(e);
    if (effects_.size() > kRecordLength) {
        // Drops the oldest effect that is stopped or not looping; if all are loops still running,
        // the very oldest goes.
        auto oldest = std::find_if(effects_.begin(), effects_.end(), [](const Effect& x) { return !x.loop || x.stopped; });
        effects_.erase(oldest == effects_.end() ? effects_.begin() : oldest);
    }
    return e.id;
}

void HeadlessAudio::stopEffect(unsigned id) {
    // Ids ascend and erasing keeps their order, so a binary search works. An id no longer on
    // record is ignored.
    auto it = std::lower_bound(effects_.begin(), effects_.end(), id, [](const Effect& e, unsigned v) { return e.id < v; });
    if (it != effects_.end() && it->id == id) it->stopped = true;
}

void HeadlessAudio::stopAllEffects() {
    for (Effect& e : effects_) e.stopped = true;
    ++stopAllCount_;
}

std::vector<std::string> HeadlessAudio::effectsPlaying() const {
    std::vector<std::string> files;
    for (const Effect& e : effects_)
        if (!e.stopped) files.push_back(e.file);
    return files;
}

// Effect ids start again at 1, so ids handed out earlier no longer name their effects.
void HeadlessAudio::clearRecord() { *this = HeadlessAudio(); }

AudioBackend& Audio::get() { return *installed(); }

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    installed() = backend ? std::move(backend) : std::make_unique<HeadlessAudio>();
}

HeadlessAudio* Audio::headless() { return dynamic_cast<HeadlessAudio*>(installed().get()); }

} // namespace pel
