#include "engine/Audio.h"

namespace pel {
namespace {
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
}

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
    return e.id;
}

void HeadlessAudio::stopEffect(unsigned id) {
    if (id == 0 || id > effects_.size()) return;
    effects_[id - 1].stopped = true; // ids are 1-based positions in effects_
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

void HeadlessAudio::clearRecord() { *this = HeadlessAudio(); }

AudioBackend& Audio::get() { return *installed(); }

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    installed() = backend ? std::move(backend) : std::make_unique<HeadlessAudio>();
}

HeadlessAudio* Audio::headless() { return dynamic_cast<HeadlessAudio*>(installed().get()); }

} // namespace pel
