/*
 * Checks the audio interface through the recorder that stands in when no real backend is
 * installed, and then the swapping of backends. Calls go in through Audio::get(), and the tests
 * read what arrived through Audio::headless(), which looks at the same installed object. That
 * object is shared by the whole process, so each test installs the backend it needs before doing
 * anything else.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

namespace pel::test {
namespace {

TEST(AudioTest, HeadlessBackendRecordsWhatWouldBePlayed) {
    // A null backend installs the recorder. The exact lists compared below need a record without
    // entries from elsewhere.
    Audio::setBackend(nullptr);
    HeadlessAudio* audio = Audio::headless();
    ASSERT_NE(audio, nullptr);
    AudioBackend& a = Audio::get();

    a.playMusic("bgm.mp3", true);
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_EQ(audio->music(), "bgm.mp3");
    EXPECT_TRUE(audio->musicLoops());
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_TRUE(audio->musicPaused());
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    a.playMusic("contest.mp3", false);
    // The history keeps both tracks in order, although the second replaced the first.
    EXPECT_EQ(audio->musicPlayed(), (std::vector<std::string>{"bgm.mp3", "contest.mp3"}));
    a.stopMusic();
    a.stopMusic(); // stopping silence counts once
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(audio->musicStops(), 1);
    a.resumeMusic(); // nothing to resume
    EXPECT_FALSE(a.isMusicPlaying());

    unsigned coin = a.playEffect("coin.mp3");
    // After the file come loop, pitch, pan and gain. Each gets a value of its own, so arguments
    // passed on in the wrong order would show below.
    unsigned fire = a.playEffect("fire.mp3", true, 1.5f, -0.5f, 0.25f);
    unsigned touch = a.playEffect("touch.mp3");
    EXPECT_NE(coin, 0u);
    EXPECT_NE(coin, fire);
    ASSERT_EQ(audio->effects().size(), 3u);
    const auto& e = audio->effects()[1];
    EXPECT_EQ(e.file, "fire.mp3");
    EXPECT_TRUE(e.loop);
    EXPECT_FLOAT_EQ(e.pitch, 1.5f);
    EXPECT_FLOAT_EQ(e.pan, -0.5f);
    EXPECT_FLOAT_EQ(e.gain, 0.25f);
    a.stopEffect(fire);
    a.stopEffect(0);    // ids that name nothing are ignored
    a.stopEffect(9999);
    // The stopped loop is gone from this list, while the other two count as playing until
    // something stops them.
    EXPECT_EQ(audio->effectsPlaying(), (std::vector<std::string>{"coin.mp3", "touch.mp3"}));
    a.stopAllEffects();
    EXPECT_TRUE(audio->effectsPlaying().empty());
    EXPECT_EQ(audio->stopAllCount(), 1);
    EXPECT_NE(touch, 0u);

    audio->clearRecord();
    EXPECT_TRUE(audio->effects().empty());
    EXPECT_EQ(audio->music(), "");
    EXPECT_NE(a.playEffect("coin.mp3"), 0u);
}

// A long run keeps only the latest effects; a loop still playing stays, and ids still stop theirs.
TEST(AudioTest, HeadlessRecordStaysBoundedOverALongRun) {
    Audio::setBackend(nullptr);
    HeadlessAudio* audio = Audio::headless();
    AudioBackend& a = Audio::get();
    const unsigned fire = a.playEffect("fire.mp3", true);
    unsigned last = 0;
    // Three times the limit forces old entries out. What remains is the loop plus the latest
    // kRecordLength - 1 coins, which is why the size is exactly the limit and the loop is still in
    // front.
    for (std::size_t i = 0; i < 3 * HeadlessAudio::kRecordLength; ++i) last = a.playEffect("coin.mp3");
    EXPECT_EQ(audio->effects().size(), HeadlessAudio::kRecordLength);
    EXPECT_EQ(audio->effects().front().file, "fire.mp3");
    // By now the id is larger than the record is long, or at least no longer matches a position in
    // it, so it has to be looked up and not used as an index.
    a.stopEffect(last);
    EXPECT_TRUE(audio->effects().back().stopped);
    a.stopEffect(fire);
    a.playEffect("touch.mp3");
    EXPECT_EQ(audio->effects().front().file, "coin.mp3"); // the stopped loop went first
    EXPECT_EQ(audio->effects().size(), HeadlessAudio::kRecordLength);
}

// Does nothing and returns 0 for an effect, an id the tests above do not accept from the recorder.
// A 0 therefore shows that the call reached this backend.
struct SilentBackend : AudioBackend {
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
};

TEST(AudioTest, AnInstalledBackendReplacesTheRecorder) {
    Audio::setBackend(std::make_unique<SilentBackend>());
    EXPECT_EQ(Audio::headless(), nullptr);
    EXPECT_EQ(Audio::get().playEffect("coin.mp3"), 0u);
    // Puts the recorder back for whatever runs later in the process. It starts with an empty
    // record.
    Audio::setBackend(nullptr);
    ASSERT_NE(Audio::headless(), nullptr);
    EXPECT_TRUE(Audio::headless()->effects().empty());
}

} // namespace
} // namespace pel::test
