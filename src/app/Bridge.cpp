/*
 * Passes the game's requests on to the current HXHost and keeps the state that gates some of them:
 * whether ads are configured, the more-games flag and the time of the last interstitial. The ad
 * calls do nothing until config() or configAsDefault() has run; reminders, sharing and the
 * save-file calls need no configuration.
 */
#include "app/Bridge.h"

#include "app/HXHost.h"

#include <cstdlib>
#include <utility>

namespace {
bool adsConfigured = false;
bool showMoreBtn = false;
std::time_t lastInterstitial = 0;

std::function<void()>& quitHandler() {
    // Built on first use, so a handler can be set even while other static objects are still being
    // initialised.
    static std::function<void()> handler;
    return handler;
}
} // namespace

void Bridge::notify(unsigned int when, const std::string& title, const std::string& text) {
    HXHost::get().notify(when, title, text);
}

void Bridge::clearLastNotify() { HXHost::get().clearLastNotify(); }

void Bridge::config(const std::string&, const std::string&, const std::string&, int, int, int, int, bool shouldShowMore) {
    HXHost& host = HXHost::get();
    host.setAdmobIDs(kBannerUnitId, kInterstitialUnitId);
    adsConfigured = true;
    showMoreBtn = shouldShowMore;
    host.loadAdmobInterstitial();
}

void Bridge::configAsDefault() { config("", "", "", 0, 0, 0, 0, false); }

void Bridge::showInterAd() {
    if (!adsConfigured) return;
    HXHost& host = HXHost::get();
    const std::time_t now = host.wallClock();
    // After an ad at second 1000, calls up to 1059 return here and 1060 passes.
    if (now - kInterstitialGap < lastInterstitial) return;
    // A host that cannot say whether an ad is loaded is asked to show one anyway.
    if (host.isAdmobInterstitialReady() == false) {
        // Asks for an ad for a later call. lastInterstitial stays unchanged, so this attempt does
        // not start a new gap.
        host.loadAdmobInterstitial();
        return;
    }
    host.showAdmobInterstitial();
    lastInterstitial = now;
}

void Bridge::showBannerAd() {
    if (adsConfigured) HXHost::get().showAdmobBanner();
}

void Bridge::hideBannerAd() {
    if (adsConfigured) HXHost::get().hideAdmobBanner();
}

void Bridge::socialShare(const std::string& text, const std::string&) { HXHost::get().share(text, kProductPage); }

void Bridge::showMore() {
    if (*kMoreGamesPage) HXHost::get().openURL(kMoreGamesPage);
}

bool Bridge::shouldShowMoreBtn() { return showMoreBtn && *kMoreGamesPage; }

bool Bridge::offersSaveFile() { return HXHost::get().offersSaveFile(); }

void Bridge::exportSave() { HXHost::get().exportSave(); }

void Bridge::importSave() { HXHost::get().importSave(); }

void Bridge::exportReplay() { HXHost::get().exportReplay(); }

void Bridge::playReplay() { HXHost::get().playReplay(); }

// An installed quit handler stays in place; only the ad state and the more-games flag go back.
void Bridge::resetState() {
    adsConfigured = false;
    showMoreBtn = false;
    lastInterstitial = 0;
}
void Bridge::setQuitHandler(std::function<void()> handler) { quitHandler() = std::move(handler); }

void Bridge::quit() {
    if (quitHandler()) quitHandler()();
    else std::exit(0);
}
