/*
 * Checks how HXResUtil turns ids, directions and acts into frame names and animations, and how its
 * switches govern music and effects. The animation tests first register frames through addFrames,
 * in a cache that the whole test program shares. The sound tests use the SoundSwitches fixture,
 * which starts each one from a fresh data directory, and then read from the headless audio's
 * record what was really played.
 */
#include "app/HXResUtil.h"

#include "engine/AnimationCache.h"
#include "engine/Audio.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The frames carry a name and no picture, which is enough because the animations are compared by
// frame names. Nothing here removes them again, so the tests that call this use different body ids
// (9001 and 9002) and can't fill each other's gaps.
void addFrames(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        pel::SpriteFrame frame;
        frame.name = name;
        pel::SpriteFrameCache::get().addSpriteFrame(frame);
    }
}

// Gives each sound test its own settings. Members are destroyed in reverse order, so env goes
// while the directory object it points to still exists.
class SoundSwitches : public ::testing::Test {
protected:
    // The order matters: the variable must name the new directory before Settings reloads, and the
    // switches are read last because they come from those settings.
    void SetUp() override {
        env.set("PELMORA_DATA_DIR", data.str());
        pel::Settings::get().reload();
        pel::Audio::setBackend(nullptr);
        HXResUtil::reloadSoundSettings();
    }
    void TearDown() override { pel::Settings::get().reload(); }

    pel::test::TempDir data;
    pel::test::ScopedEnv env;
};

} // namespace

// Some heads borrow another's picture: 345 is drawn with 315's, while 330 keeps its own. Upward
// directions take the T picture. Otherwise furniture has no suffix and bodies take B, as they do
// when the direction is Unset.
TEST(HXResUtil, NamesTheFramesOfHeadsAndFurniture) {
    EXPECT_EQ(HXResUtil::getHeadFrame(345, false), "head315B.png");
    EXPECT_EQ(HXResUtil::getHeadFrame(330, true), "head330T.png");
    EXPECT_EQ(HXResUtil::getHeadIconFrame(HXResUtil::kGuideHead), "head341B.png") << "the guide has a face of its own";
    EXPECT_EQ(HXResUtil::getHeadIconFrame(101), "head101B.png");
    EXPECT_EQ(HXResUtil::getStaticItemFrame(13001), "13001.png");
    EXPECT_EQ(HXResUtil::getStaticItemFrame(13001, eDirection::UpRight), "13001T.png");
    EXPECT_EQ(HXResUtil::getStaticItemFrame(13001, eDirection::DownLeft), "13001.png");
    EXPECT_EQ(HXResUtil::getBodyFrame(501, eDirection::UpLeft, ePeopleAct::Moving, 2), "body501MovingT2.png");
    EXPECT_EQ(HXResUtil::getBodyFrame(501, eDirection::Unset, ePeopleAct::Pay, 1), "body501PayB1.png");
}

TEST(HXResUtil, RandomLooksStayInTheirSets) {
    for (int i = 0; i < 200; ++i) {
        const int head = HXResUtil::randomHeadResId(true), body = HXResUtil::randomBodyResId(false);
        EXPECT_TRUE(head >= 101 && head <= 130) << head;
        EXPECT_TRUE(body == 501 || body == 502) << body;
    }
}

// Frames are numbered from 1 and collected up to the first gap: 4 is missing, so 5 is left out
// although it exists. DownRight and DownLeft both use the B frames, so the second call returns the
// same cached object.
TEST(HXResUtil, BodyAnimationTakesTheFramesThatExistAndIsShared) {
    addFrames({"body9001PayB1.png", "body9001PayB2.png", "body9001PayB3.png", "body9001PayB5.png"});
    pel::AnimationPtr pay = HXResUtil::getBodyAnim(9001, eDirection::DownRight, ePeopleAct::Pay);
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->frames, (std::vector<std::string>{"body9001PayB1.png", "body9001PayB2.png", "body9001PayB3.png"}));
    EXPECT_FLOAT_EQ(pay->delayPerFrame, 0.15f);
    EXPECT_EQ(HXResUtil::getBodyAnim(9001, eDirection::DownLeft, ePeopleAct::Pay), pay);
    EXPECT_EQ(pel::AnimationCache::get().get("bodyAnim9001-Pay-B"), pay);
}

// Fifteen frames for five blinks make three frames a blink, the third being the X picture. A
// duration of 15 means one second a frame.
TEST(HXResUtil, HeadSmileBlinksFiveTimes) {
    pel::AnimationPtr smile = HXResUtil::getHeadSmileAnim(345);
    ASSERT_TRUE(smile);
    ASSERT_EQ(smile->frames.size(), 15u);
    EXPECT_EQ(smile->frames[0], "head315B.png");
    EXPECT_EQ(smile->frames[2], "head315X.png");
    EXPECT_FLOAT_EQ(smile->duration(), 15.0f);
}

// Only frame 2 is registered, so the search fails at frame 1 and the process exits with code 1.
// The threadsafe style runs the test anew in a child process, which is why the frame is added
// inside the test body.
TEST(HXResUtilDeathTest, BodyAnimationWithoutItsFirstFrameStopsTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    addFrames({"body9002EatingT2.png"});
    EXPECT_EXIT(HXResUtil::getBodyAnim(9002, eDirection::UpLeft, ePeopleAct::Eating), ::testing::ExitedWithCode(1),
                "素材却少帧 body9002EatingT1.png");
}

// The stored flags are the reverse of the switches: music off is kept as bgmMute = true. Reloading
// Settings before looking shows that the setters wrote the values out, and reloading the switches
// shows that they are read back.
TEST_F(SoundSwitches, NewInstallationHasBothOnAndSwitchesAreStoredAsMuteFlags) {
    EXPECT_TRUE(HXResUtil::isBgmOn());
    EXPECT_TRUE(HXResUtil::isSfxOn());
    HXResUtil::setBgmOn(false);
    HXResUtil::setSfxOn(false);
    pel::Settings::get().reload();
    EXPECT_TRUE(pel::Settings::get().getBool("bgmMute"));
    EXPECT_TRUE(pel::Settings::get().getBool("sfxMute"));
    HXResUtil::reloadSoundSettings();
    EXPECT_FALSE(HXResUtil::isBgmOn());
    EXPECT_FALSE(HXResUtil::isSfxOn());
}

// A request made while music is off is remembered but not played: the count stays at 1, for
// yingye.mp3 alone. Switching on starts the latest request, not the track that was stopped.
// Looping depends on the track, so turbo.mp3 plays just once.
TEST_F(SoundSwitches, MusicRequestedWhileOffStartsOnceWhenSwitchedOn) {
    pel::HeadlessAudio* audio = pel::Audio::headless();
    ASSERT_TRUE(audio);
    HXResUtil::playBgm("yingye.mp3");
    EXPECT_EQ(audio->music(), "yingye.mp3");
    EXPECT_TRUE(audio->musicLoops());
    HXResUtil::setBgmOn(false);
    EXPECT_FALSE(audio->isMusicPlaying());
    HXResUtil::playBgm("turbo.mp3");
    EXPECT_EQ(audio->musicPlayed().size(), 1u);
    HXResUtil::setBgmOn(true);
    EXPECT_EQ(audio->music(), "turbo.mp3");
    EXPECT_FALSE(audio->musicLoops());
    EXPECT_TRUE(audio->isMusicPlaying());
}

// A cue (the contest's fanfare) takes the music's place once; the music it interrupted comes back
// after it, unless other music was asked for meanwhile. With music off it plays nothing.
TEST_F(SoundSwitches, ACuePlaysOnceAndTheMusicItInterruptedComesBack) {
    pel::HeadlessAudio* audio = pel::Audio::headless();
    ASSERT_NE(audio, nullptr);
    HXResUtil::playBgm("yingye.mp3");
    HXResUtil::playCue("contest.mp3");
    EXPECT_EQ(audio->music(), "contest.mp3");
    EXPECT_FALSE(audio->musicLoops());
    HXResUtil::resumeBgm();
    EXPECT_EQ(audio->music(), "yingye.mp3");
    EXPECT_TRUE(audio->musicLoops());
    HXResUtil::resumeBgm(); // no cue since: the music plays on, not from its start
    EXPECT_EQ(audio->musicPlayed().size(), 3u);

    HXResUtil::playCue("contest.mp3");
    HXResUtil::playBgm("morning.mp3"); // the day ended during the cue
    HXResUtil::resumeBgm();
    // Five starts in all: the first three come from the steps above, then the second cue and
    // morning.mp3. The last resumeBgm adds none, because playBgm has already replaced the cue.
    EXPECT_EQ(audio->musicPlayed(), (std::vector<std::string>{"yingye.mp3", "contest.mp3", "yingye.mp3",
                                                              "contest.mp3", "morning.mp3"}));

    HXResUtil::setBgmOn(false);
    audio->clearRecord();
    HXResUtil::playCue("contest.mp3");
    HXResUtil::resumeBgm();
    EXPECT_TRUE(audio->musicPlayed().empty());
}

// effectsPlaying() lists what still sounds, effects() what was ever started. The count of 1 is
// coin.mp3, so cooked.mp3 never reached the audio.
TEST_F(SoundSwitches, EffectsOffStopsWhatPlaysAndPlaysNothingMore) {
    pel::HeadlessAudio* audio = pel::Audio::headless();
    ASSERT_TRUE(audio);
    HXResUtil::playSfx("coin.mp3");
    EXPECT_EQ(audio->effectsPlaying(), std::vector<std::string>{"coin.mp3"});
    HXResUtil::setSfxOn(false);
    EXPECT_TRUE(audio->effectsPlaying().empty());
    HXResUtil::playSfx("cooked.mp3");
    EXPECT_EQ(audio->effects().size(), 1u);
}
