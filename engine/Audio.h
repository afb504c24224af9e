#pragma once
// Audio: an interface the desktop implements with SDL2_mixer, reached through Audio::get(); the default
// back end, HeadlessAudio, plays nothing and records what would be played, for tests and --headless.
// Files are resource paths ("coin.mp3"); resolving them is the back end's business.

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pel {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Background music: one piece at a time; playing a new one replaces the current one.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0; // playing and not paused

    // Sound effects, several at once. pitch 1 = unchanged, pan -1 (left) .. 1 (right), gain 0 .. 1.
    // Returns an id > 0 for stopEffect (0 when the effect could not be played).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
};

class HeadlessAudio : public AudioBackend {
public:
    // The record keeps this many of the latest effects (and music starts), so a long headless run
    // does not grow with every sound; an effect looping on is kept until it is stopped.
    static constexpr std::size_t kRecordLength = 256;

    struct Effect {
        unsigned id = 0;
        std::string file;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        bool stopped = false; // by stopEffect or stopAllEffects (nothing ends by itself here)
    };

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicActive_ && !musicPaused_; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    // The record.
    const std::string& music() const { return music_; } // the current (or last stopped) music, "" if none
    bool musicLoops() const { return musicLoops_; }
    bool musicPaused() const { return musicPaused_; }
    const std::vector<std::string>& musicPlayed() const { return musicPlayed_; } // the latest playMusic, in order
    int musicStops() const { return musicStops_; }
    const std::deque<Effect>& effects() const { return effects_; } // the latest playEffect, in order
    std::vector<std::string> effectsPlaying() const;               // files of effects not stopped
    int stopAllCount() const { return stopAllCount_; }
    void clearRecord(); // forgets everything, as if just created

private:
    std::string music_;
    bool musicLoops_ = false, musicActive_ = false, musicPaused_ = false;
    std::vector<std::string> musicPlayed_;
    int musicStops_ = 0;
    std::deque<Effect> effects_; // ids ascending
    unsigned nextEffectId_ = 1;
    int stopAllCount_ = 0;
};

class Audio {
public:
    // The installed back end; a HeadlessAudio until one is installed.
    static AudioBackend& get();
    // Installs a back end (null: back to a fresh HeadlessAudio). The old one is destroyed.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // The installed back end when it is the headless recorder, else nullptr.
    static HeadlessAudio* headless();
};

} // namespace pel
