// The SDL_mixer back end on SDL's silent audio driver: music that plays, pauses, resumes and stops,
// effects by the game's names (played from the generated files), and missing sounds that fail softly.

#include "SdlAudio.h"

#include "engine/Log.h"
#include "support/Platform.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>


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

// A sound whose header states no channels would make the mixer divide by zero: it is skipped, by name,
// as music and as an effect, and the game plays on.
TEST_F(SdlAudioTest, ASoundStatingNoChannelsIsSkippedByName) {
    pel::test::TempDir dir;
    auto wav = [](uint16_t channels) {
        auto le = [](uint32_t v, int bytes) {
            std::string out;
            for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
            return out;
        };
        const std::string samples(64, '\0');
        return "RIFF" + le(36 + 64, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) + le(22050, 4) +
               le(22050 * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(64, 4) + samples;
    };
    std::ofstream(dir / "silent.wav", std::ios::binary) << wav(0);
    std::ofstream(dir / "fine.wav", std::ios::binary) << wav(1);
    pel::test::ScopedEnv env;
    env.set("PELMORA_RES_DIR", dir.str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio->playEffect("silent.wav", false, 1, 0, 1), 0u);
    audio->playMusic("silent.wav", false);
    EXPECT_FALSE(audio->isMusicPlaying());
    const std::string logged = testing::internal::GetCapturedStderr();
    for (const char* what : {"cannot play the sound", "cannot play the music"})
        EXPECT_NE(logged.find(std::string(what) + " 'silent.wav': it states 0 channels"), std::string::npos) << logged;
    EXPECT_GT(audio->playEffect("fine.wav", false, 1, 0, 1), 0u);
}

} // namespace
