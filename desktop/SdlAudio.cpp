#include "SdlAudio.h"

#include "QuietStderr.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <filesystem>

namespace desktop {

namespace {

constexpr int kChannels = 16;
constexpr std::uintmax_t kLargestSoundFile = 64u << 20;

std::uint32_t littleEndian(const std::string& bytes, size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// What a WAV file may state, so that decoding it costs what a sound of the game costs: the mixer
// divides by the channel count, and converts to its own rate in memory (a file stating 1 Hz would grow
// 44100-fold).
constexpr std::uint32_t kMaxChannels = 8, kMinRate = 8000, kMaxRate = 192000;
constexpr double kLongestSoundSeconds = 10 * 60;

// What is wrong with a WAV file's header, or "" when the mixer can take it: every chunk within the
// file, a format chunk with 1 to 8 channels, a rate of 8 to 192 kHz and bits a sample, a data chunk of
// at most ten minutes of sound.
std::string wavFault(const std::string& bytes) {
    size_t at = 12; // past "RIFF", the size and "WAVE"
    std::uint32_t channels = 0, rate = 0, bits = 0;
    std::optional<std::uint32_t> dataBytes;
    bool format = false;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = littleEndian(bytes, at + 4, 4);
        if (size > bytes.size() - at - 8)
            return "its '" + id + "' chunk states " + std::to_string(size) + " bytes, more than the file holds";
        if (id == "fmt ") {
            if (size < 16) return "its format chunk is " + std::to_string(size) + " bytes, too short";
            format = true;
            channels = littleEndian(bytes, at + 10, 2);
            rate = littleEndian(bytes, at + 12, 4);
            bits = littleEndian(bytes, at + 22, 2);
        } else if (id == "data") {
            dataBytes = size;
        }
        at += 8 + static_cast<size_t>(size) + (size & 1); // chunks are padded to an even size
    }
    if (!format) return "it has no format chunk";
    if (channels == 0 || channels > kMaxChannels) return "it states " + std::to_string(channels) + " channels";
    if (rate < kMinRate || rate > kMaxRate)
        return "it states a rate of " + std::to_string(rate) + " Hz, outside 8000 to 192000";
    if (bits == 0 || bits > 64) return "it states " + std::to_string(bits) + " bits a sample";
    if (!dataBytes) return "it has no data chunk";
    const double seconds = static_cast<double>(*dataBytes) * 8 / (channels * bits) / rate;
    if (seconds > kLongestSoundSeconds)
        return "it states " + std::to_string(static_cast<long>(seconds)) + " s of sound, more than 600";
    return {};
}

// The bytes of a sound file the mixer may decode, or nothing with the reason in `fault`.
std::optional<std::string> readSound(const std::string& path, std::string& fault) {
    fault.clear();
    std::optional<std::string> bytes = pel::FileSystem::get().readContent(path, kLargestSoundFile, &fault);
    if (!bytes) return std::nullopt;
    if (bytes->size() >= 12 && bytes->compare(0, 4, "RIFF") == 0 && bytes->compare(8, 4, "WAVE") == 0)
        fault = wavFault(*bytes);
    if (!fault.empty()) return std::nullopt;
    return bytes;
}

} // namespace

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
    for (const char* generated : {".ogg", ".wav"}) {
        if (!full.empty()) return full;
        full = fs.fullPathFor(std::filesystem::path(file).replace_extension(generated).string());
    }
    return full;
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    stopMusic();
    std::string path = resolve(file), fault = "no such file";
    std::optional<std::string> bytes = path.empty() ? std::nullopt : readSound(path, fault);
    if (bytes) {
        // The mixer reads music while it plays: the bytes stay until the music is freed.
        musicBytes_ = std::move(*bytes);
        music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
        if (!music_) fault = Mix_GetError();
    }
    if (!music_) {
        pel::log("desktop: cannot play the music '%s': %s", file.c_str(), fault.c_str());
        musicBytes_.clear();
        return;
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
}

void SdlAudio::pauseMusic() { Mix_PauseMusic(); }
void SdlAudio::resumeMusic() { Mix_ResumeMusic(); }
bool SdlAudio::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string path = resolve(file), fault = "no such file";
    std::optional<std::string> bytes = path.empty() ? std::nullopt : readSound(path, fault);
    Mix_Chunk* c = nullptr;
    if (bytes) {
        c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (!c) fault = Mix_GetError();
    }
    if (!c) pel::log("desktop: cannot play the sound '%s': %s", file.c_str(), fault.c_str());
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
