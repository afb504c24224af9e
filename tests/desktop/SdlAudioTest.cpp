// The SDL_mixer back end on SDL's silent audio driver: music that plays, pauses, resumes and stops,
// effects by the game's names (played from the generated files), and missing sounds that fail softly.

#include "SdlAudio.h"

#include "engine/Log.h"
#include "support/Platform.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        PELMORA_NEEDS_THREADS(); // the silent driver plays on a thread of its own
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = desktop::SdlAudio::open();
        ASSERT_TRUE(audio);
    }
    void TearDown() override {
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        pel::setLogQuiet(false);
    }
    std::unique_ptr<desktop::SdlAudio> audio;
};

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
    audio->playMusic("yingye.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->playMusic("turbo.mp3", true); // replaces the current piece
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());

    pel::setLogQuiet(true);
    audio->playMusic("no-such-music.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlAudioTest, EffectsPlayTogetherAndStop) {
    // Both loop, so neither ends by itself while the test looks.
    const unsigned coin = audio->playEffect("coin.mp3", true, 1, 0, 1);
    const unsigned cooking = audio->playEffect("cooking.mp3", true, 1, -1, 0.5f);
    EXPECT_GT(coin, 0u);
    EXPECT_GT(cooking, 0u);
    EXPECT_NE(coin, cooking);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopEffect(cooking);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    pel::setLogQuiet(true);
    EXPECT_EQ(audio->playEffect("no-such-sound.mp3", false, 1, 0, 1), 0u);
}

// A WAV whose header states what the mixer should not decode is skipped, by name, as music and as an
// effect, and the game plays on: no channels (the mixer would divide by zero), a rate of 1 Hz or a
// length of many minutes (converted in memory to gigabytes), a chunk larger than the file (a read of up to
// 4 GiB).
struct Header {
    const char* name;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint32_t dataBytes = 64;  // stated
    uint32_t listBytes = 0;   // a LIST chunk before the data, stating this size with 4 bytes behind it
    const char* fault = "";   // "" when it plays
};

std::string wav(const Header& h) {
    auto le = [](uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
        return out;
    };
    const uint16_t block = static_cast<uint16_t>(h.channels * h.bits / 8);
    std::string out = "WAVEfmt " + le(16, 4) + le(1, 2) + le(h.channels, 2) + le(h.rate, 4) + le(h.rate * block, 4) +
                      le(block, 2) + le(h.bits, 2);
    if (h.listBytes) out += "LIST" + le(h.listBytes, 4) + "INFO";
    out += "data" + le(h.dataBytes, 4) + std::string(64, '\0');
    return "RIFF" + le(static_cast<uint32_t>(out.size()), 4) + out;
}

const Header kHeaders[] = {
    {"fine"},
    {"stereo", 2},
    {"no-channels", 0, 22050, 16, 64, 0, "it states 0 channels"},
    {"many-channels", 200, 22050, 16, 64, 0, "it states 200 channels"},
    {"rate-of-one", 1, 1, 16, 64, 0, "it states a rate of 1 Hz, outside 8000 to 192000"},
    {"no-bits", 1, 22050, 0, 64, 0, "it states 0 bits a sample"},
    {"data-beyond-the-file", 1, 22050, 16, 0xffffffff, 0, "its 'data' chunk states 4294967295 bytes, more than the file holds"},
    {"list-beyond-the-file", 1, 22050, 16, 64, 0xffffffff, "its 'LIST' chunk states 4294967295 bytes, more than the file holds"},
};

TEST_F(SdlAudioTest, AWavWhoseHeaderCannotBeDecodedIsSkippedByName) {
    pel::test::TempDir dir;
    for (const Header& h : kHeaders) std::ofstream(dir / (std::string(h.name) + ".wav"), std::ios::binary) << wav(h);
    // Minutes past ten: a header within the file that states more than the mixer should convert.
    Header longer{"long"};
    longer.rate = 8000;
    longer.bits = 8;
    std::string longSound = wav(longer);
    const uint32_t data = 8000 * 700;
    longSound.replace(longSound.size() - 64 - 4, 4, std::string(reinterpret_cast<const char*>(&data), 4));
    longSound.resize(longSound.size() - 64 + data);
    std::ofstream(dir / "long.wav", std::ios::binary) << longSound;

    pel::test::ScopedEnv env;
    env.set("PELMORA_RES_DIR", dir.str());
    std::vector<Header> cases(std::begin(kHeaders), std::end(kHeaders));
    cases.push_back({"long", 1, 8000, 8, data, 0, "it states 700 s of sound, more than 600"});
    for (const Header& h : cases) {
        const std::string file = std::string(h.name) + ".wav";
        testing::internal::CaptureStderr();
        const unsigned effect = audio->playEffect(file, false, 1, 0, 1);
        audio->playMusic(file, false);
        const bool musicPlays = audio->isMusicPlaying();
        audio->stopMusic();
        audio->stopAllEffects();
        const std::string logged = testing::internal::GetCapturedStderr();
        if (!*h.fault) {
            EXPECT_GT(effect, 0u) << h.name << ": " << logged;
            EXPECT_TRUE(musicPlays) << h.name << ": " << logged;
            continue;
        }
        EXPECT_EQ(effect, 0u) << h.name;
        EXPECT_FALSE(musicPlays) << h.name;
        for (const char* what : {"cannot play the sound", "cannot play the music"})
            EXPECT_NE(logged.find(std::string(what) + " '" + file + "': " + h.fault), std::string::npos)
                << h.name << ": " << logged;
    }
}

// The music is generated as Ogg Vorbis: the mixer plays it by the game's name.
TEST_F(SdlAudioTest, TheGeneratedMusicIsOggVorbis) {
    for (const char* music : {"yingye.mp3", "turbo.mp3", "morning.mp3", "contest.mp3"}) {
        EXPECT_TRUE(desktop::SdlAudio::resolve(music).ends_with(".ogg")) << music;
        audio->playMusic(music, false);
        EXPECT_TRUE(audio->isMusicPlaying()) << music;
        EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_OGG) << music;
    }
}

} // namespace
