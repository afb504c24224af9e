#pragma once
// The game's only door to its host (HXHost): reminders, ads and the game's web pages. Ad calls go
// through only once the ad configuration has been applied (config), and an interstitial shows at
// most once a minute.

#include <ctime>
#include <string>

class Bridge {
public:
    // The ad units and the pages the game opens.
    static constexpr const char* kBannerUnitId = "ca-app-pub-0000000000000000/1000000001";
    static constexpr const char* kInterstitialUnitId = "ca-app-pub-0000000000000000/1000000002";
    static constexpr const char* kProductPage = "https://pelmora.example/";
    static constexpr const char* kMoreGamesPage = "https://pelmora.example/games";
    static constexpr std::time_t kInterstitialGap = 60; // seconds between two interstitials

    static void notify(unsigned int when, const std::string& title, const std::string& text);
    static void clearLastNotify();

    // Hands the ad units to the host and turns the ad calls on. The remote configuration's ids and
    // shares are accepted for its sake; this game's ad units are its own settings above.
    static void config(const std::string& appId, const std::string& bannerId, const std::string& interstitialId,
                       int baiduBannerPercent, int admobBannerPercent, int baiduInterstitialPercent,
                       int admobInterstitialPercent, bool shouldShowMore);
    static void configAsDefault();
    static void showInterAd();
    static void showBannerAd();
    static void hideBannerAd();

    // The product page (the settings panel's share button; the text and picture are not used).
    static void socialShare(const std::string& text, const std::string& imagePath);
    static void showMore();
    static bool shouldShowMoreBtn();

    // Back to the values of a fresh start: nothing configured, no interstitial shown (tests).
    static void resetState();
};
