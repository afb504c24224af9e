// The SDL_mixer back end on SDL's silent audio driver: music that plays, pauses, resumes and stops,
// effects by the game's names (played from the generated files), and missing sounds that fail softly.

#include "SdlAudio.h"

#include "engine/Log.h"
#include "support/Platform.h"

#include <gtest/gtest.h>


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

} // namespace
