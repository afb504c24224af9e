// The host door: nothing reaches the ad service before the configuration, an interstitial shows at
// most once a minute and only when one is loaded, and the pages and reminders reach the host.

#include "app/Bridge.h"
#include "app/QAMUtils.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pel::test::RecordingHost;
using Calls = std::vector<std::string>;

TEST(Bridge, AdsDoNothingBeforeTheConfigurationAndTheDefaultsHideTheMoreButton) {
    RecordingHost host;
    Bridge::showInterAd();
    Bridge::showBannerAd();
    Bridge::hideBannerAd();
    EXPECT_TRUE(host.take().empty());

    QAMUtils::loadAppConfig();
    EXPECT_EQ(host.take(), (Calls{std::string("setAdmobIDs ") + Bridge::kBannerUnitId + " " + Bridge::kInterstitialUnitId,
                                  "loadAdmobInterstitial"}));
    EXPECT_FALSE(Bridge::shouldShowMoreBtn());
    Bridge::showBannerAd();
    Bridge::hideBannerAd();
    EXPECT_EQ(host.take(), (Calls{"showAdmobBanner", "hideAdmobBanner"}));

    Bridge::config("app", "banner", "inter", 1, 2, 3, 4, true);
    EXPECT_FALSE(Bridge::shouldShowMoreBtn()) << "the game has no more-games page to show";
    EXPECT_EQ(host.take().front(), std::string("setAdmobIDs ") + Bridge::kBannerUnitId + " " + Bridge::kInterstitialUnitId)
        << "the game's own ad units, whatever the configuration names";
}

TEST(Bridge, AnInterstitialShowsAtMostOnceAMinuteAndOnlyWhenLoaded) {
    RecordingHost host;
    Bridge::configAsDefault();
    host.take();

    host.ready = false; // not loaded yet: a load starts and the next request may show at once
    Bridge::showInterAd();
    EXPECT_EQ(host.take(), (Calls{"isAdmobInterstitialReady", "loadAdmobInterstitial"}));
    host.ready = true;
    Bridge::showInterAd();
    EXPECT_EQ(host.take(), (Calls{"isAdmobInterstitialReady", "showAdmobInterstitial"}));

    // Within the minute nothing at all, not even a load; from the 60th second on, the next one.
    host.now += 59;
    Bridge::showInterAd();
    EXPECT_TRUE(host.take().empty());
    host.now += 1;
    Bridge::showInterAd();
    EXPECT_EQ(host.take(), (Calls{"isAdmobInterstitialReady", "showAdmobInterstitial"}));

    // A host that cannot say whether one is loaded is asked to show it.
    host.ready.reset();
    host.now += 60;
    Bridge::showInterAd();
    EXPECT_EQ(host.take(), (Calls{"isAdmobInterstitialReady", "showAdmobInterstitial"}));
}

TEST(Bridge, RemindersSharingAndTheSaveFileReachTheHostAndNoPageOpensWithoutAnAddress) {
    RecordingHost host;
    Bridge::notify(720, "title", "text");
    Bridge::clearLastNotify();
    Bridge::socialShare("share text", "res/en/promote.png");
    Bridge::showMore();
    EXPECT_FALSE(Bridge::offersSaveFile());
    host.saveFile = true;
    EXPECT_TRUE(Bridge::offersSaveFile());
    Bridge::exportSave();
    Bridge::importSave();
    Bridge::exportReplay();
    Bridge::playReplay();
    EXPECT_EQ(host.take(), (Calls{"notify 720 title / text", "clearLastNotify",
                                  std::string("share share text / ") + Bridge::kProductPage, "exportSave", "importSave",
                                  "exportReplay", "playReplay"}));
}

} // namespace
