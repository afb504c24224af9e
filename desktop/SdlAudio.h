#pragma once
// The game's audio through SDL2_mixer: one piece of music at a time and up to 16 effects at once.
// Files are resource paths; a sound asked for as "coin.mp3" plays the generated "coin.ogg" (the
// music) or "coin.wav" (the effects) when there is no file of that very name. Pitch is not supported
// by the mixer and is ignored. A sound file that is not a regular file, is too large, or is a WAV whose
// header states what the mixer should not decode (a chunk beyond the end of the file, no channels or
// more than 8, a rate outside 8 to 192 kHz, more than ten minutes of sound) is skipped with a log line
// naming it.

#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

namespace desktop {

class SdlAudio : public pel::AudioBackend {
public:
    // Opens the audio device; null (with a log line) when there is none, so the game stays silent.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    // The file that plays for a requested sound: as named, else with the extension ".ogg", else ".wav";
    // "" if none.
    static std::string resolve(const std::string& file);

private:
    SdlAudio() = default;
    Mix_Chunk* chunk(const std::string& file);

    Mix_Music* music_ = nullptr;
    std::string musicBytes_; // the file of the music playing
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, unsigned> channelEffect_; // channel -> effect id playing there
    unsigned nextId_ = 1;
};

} // namespace desktop
