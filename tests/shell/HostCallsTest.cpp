// What the running game asks of its host: the ad configuration once the scene is built, the
// come-back reminder around the background, and an interstitial at the day change from day 3 on.

#include "scene/SceneFixture.h"

#include "model/HXRestaurant.h"
#include "shell/AppShell.h"
#include "app/UTLanguage.h"
#include "support/RecordingHost.h"

#include <algorithm>

namespace {

using pel::test::RecordingHost;
using pel::test::SceneFixture;
using Calls = std::vector<std::string>;

class HostCallsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        UTLanguage::setLanguageOverride("en");
    }
    void TearDown() override {
        SceneFixture::TearDown();
        UTLanguage::setLanguageOverride("");
    }
    RecordingHost host;
};

TEST_F(HostCallsTest, TheSceneConfiguresTheAdsAndTheBackgroundSchedulesTheReminder) {
    Bridge::showBannerAd(); // before the scene: nothing configured yet
    EXPECT_TRUE(host.take().empty());
    AppShell::launch({std::nullopt, "en"}); // the host's calls reach the game the launch made
    const Calls configured = host.take();
    ASSERT_FALSE(configured.empty());
    EXPECT_EQ(configured.back(), "loadAdmobInterstitial");

    AppShell::enterBackground();
    EXPECT_EQ(host.take(), (Calls{"notify 720 Boss, are we opening today? / Open the restaurant"}));
    AppShell::enterForeground();
    EXPECT_EQ(host.take(), (Calls{"clearLastNotify"}));
    AppShell::endGame();
}

TEST_F(HostCallsTest, TheDayChangeAsksForAnInterstitialFromDayThreeOn) {
    start();
    host.take();
    auto interstitialRequests = [&] {
        const Calls calls = host.take();
        return std::count(calls.begin(), calls.end(), "isAdmobInterstitialReady");
    };
    for (int day = 2; day <= 4; ++day) {
        scene->restaurant().endDay();
        run(2.5f); // fade out, next day, fade in, day start
        ASSERT_EQ(gd->getToday(), day);
        host.now += 120; // well past the minute between two interstitials
        EXPECT_EQ(interstitialRequests(), day >= 3 ? 1 : 0) << "day " << day;
    }
}

} // namespace
