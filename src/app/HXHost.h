#pragma once
// The application around the game: local reminders, ads and web pages. A host offers what its
// platform has; a method it does not offer does nothing, as a call the host cannot answer. The
// default host offers nothing, so a run without one (headless, tools, tests) is silent.

#include "engine/Installable.h"

#include <ctime>
#include <optional>
#include <string>

class HXHost : public pel::Installable<HXHost> {
public:
    virtual ~HXHost() = default;

    // Reminders: schedule one after `when` (a unit of the host's), cancel the one scheduled last.
    virtual void notify(unsigned int /*when*/, const std::string& /*title*/, const std::string& /*text*/) {}
    virtual void clearLastNotify() {}

    // The ad service.
    virtual void setAdmobIDs(const std::string& /*bannerId*/, const std::string& /*interstitialId*/) {}
    // Whether an interstitial is loaded; nothing when the host cannot tell.
    virtual std::optional<bool> isAdmobInterstitialReady() { return std::nullopt; }
    virtual void showAdmobInterstitial() {}
    virtual void loadAdmobInterstitial() {}
    virtual void showAdmobBanner() {}
    virtual void hideAdmobBanner() {}

    // Opens a web page in the system's browser.
    virtual void openURL(const std::string& /*url*/) {}
    // Shares the game: `text`, with `address` (the game's page; "" where it has none, and a host
    // that is itself served from a page may give its own), the platform's way.
    virtual void share(const std::string& /*text*/, const std::string& /*address*/) {}

    // The save as a file the player takes away or brings back, where the player cannot reach the
    // folder of saves (a browser keeps it in its own storage); such a host also hands out the
    // replay of the session so far and plays a replay file the player picks.
    virtual bool offersSaveFile() const { return false; }
    virtual void exportSave() {}
    virtual void importSave() {}
    virtual void exportReplay() {}
    virtual void playReplay() {}

    // The wall clock in whole seconds.
    virtual std::time_t wallClock() const { return std::time(nullptr); }
};
