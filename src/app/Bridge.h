#pragma once
// The game's only door to its host (HXHost): reminders, ads and the game's web pages. Ad calls go
// through only once the ad configuration has been applied (config), and an interstitial shows at
// most once a minute.

#include <ctime>
#include <functional>
#include <string>

class Bridge {
public:
    // The ad units, and the pages of the game: none yet, so sharing carries no address of ours and
    // the more-games button stays hidden whatever the configuration asks.
    static constexpr const char* kBannerUnitId = "ca-app-pub-0000000000000000/1000000001";
    static constexpr const char* kInterstitialUnitId = "ca-app-pub-0000000000000000/1000000002";
    static constexpr const char* kProductPage = "";
    static constexpr const char* kMoreGamesPage = "";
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

    // The settings panel's share button: the text and the product page go to the host's sharing (the
    // picture is not used). More games opens its page; the button shows only when there is one.
    static void socialShare(const std::string& text, const std::string& imagePath);
    static void showMore();
    static bool shouldShowMoreBtn();

    // The save and the session's replay as files, where the host offers them (the settings panel's
    // file buttons).
    static bool offersSaveFile();
    static void exportSave();
    static void importSave();
    static void exportReplay();
    static void playReplay();

    // Leaves the game when the player asks to: the host's own way of closing when it installed one
    // (the window loop ends and the process exits with status 0), else the process exits with 0.
    static void setQuitHandler(std::function<void()> handler);
    static void quit();

    // Back to the values of a fresh start: nothing configured, no interstitial shown (tests).
    static void resetState();
};
