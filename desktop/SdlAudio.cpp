#include "SdlAudio.h"

#include "QuietStderr.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace desktop {

namespace {
constexpr int kChannels = 16;
}

std::unique_ptr<SdlAudio> SdlAudio::open() {
    bool opened = false;
    {
        QuietStderr quiet; // a machine without sound makes the sound libraries print many lines
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!opened) {
        pel::log("desktop: no sound, the game plays silently: %s", Mix_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

std::string SdlAudio::resolve(const std::string& file) {
    const pel::FileSystem& fs = pel::FileSystem::get();
    std::string full = fs.fullPathFor(file);
    if (!full.empty()) return full;
    return fs.fullPathFor(std::filesystem::path(file).replace_extension(".wav").string());
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    stopMusic();
    std::string path = resolve(file);
    music_ = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!music_) {
        pel::log("desktop: cannot play the music '%s': %s", file.c_str(), path.empty() ? "no such file" : Mix_GetError());
        return;
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudio::pauseMusic() { Mix_PauseMusic(); }
void SdlAudio::resumeMusic() { Mix_ResumeMusic(); }
bool SdlAudio::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string path = resolve(file);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!c) pel::log("desktop: cannot play the sound '%s': %s", file.c_str(), path.empty() ? "no such file" : Mix_GetError());
    chunks_[file] = c; // a missing sound is reported once
    return c;
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0; // every channel busy
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Centred is full volume on both sides; panning turns the other side down.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
    unsigned id = nextId_++;
    channelEffect_[channel] = id;
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    for (auto& [channel, effect] : channelEffect_)
        if (effect == id && Mix_Playing(channel)) Mix_HaltChannel(channel);
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    channelEffect_.clear();
}

} // namespace desktop
