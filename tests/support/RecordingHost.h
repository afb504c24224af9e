#pragma once
// A host that writes down every call the game makes of it, with a wall clock the test moves and an
// interstitial that is loaded or not. Installed for the life of the object; Bridge starts afresh.

#include "app/Bridge.h"
#include "app/HXHost.h"

#include <string>
#include <utility>
#include <vector>

namespace pel::test {

class RecordingHost : public HXHost {
public:
    RecordingHost() {
        Bridge::resetState();
        HXHost::install(this);
    }
    ~RecordingHost() override {
        HXHost::install(nullptr);
        Bridge::resetState();
    }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    void notify(unsigned int when, const std::string& title, const std::string& text) override {
        calls.push_back("notify " + std::to_string(when) + " " + title + " / " + text);
    }
    void clearLastNotify() override { calls.push_back("clearLastNotify"); }
    void setAdmobIDs(const std::string& banner, const std::string& interstitial) override {
        calls.push_back("setAdmobIDs " + banner + " " + interstitial);
    }
    std::optional<bool> isAdmobInterstitialReady() override {
        calls.push_back("isAdmobInterstitialReady");
        return ready;
    }
    void showAdmobInterstitial() override { calls.push_back("showAdmobInterstitial"); }
    void loadAdmobInterstitial() override { calls.push_back("loadAdmobInterstitial"); }
    void showAdmobBanner() override { calls.push_back("showAdmobBanner"); }
    void hideAdmobBanner() override { calls.push_back("hideAdmobBanner"); }
    void openURL(const std::string& url) override { calls.push_back("openURL " + url); }
    void share(const std::string& text, const std::string& address) override {
        calls.push_back("share " + text + " / " + address);
    }
    bool offersSaveFile() const override { return saveFile; }
    void exportSave() override { calls.push_back("exportSave"); }
    void importSave() override { calls.push_back("importSave"); }
    void exportReplay() override { calls.push_back("exportReplay"); }
    void playReplay() override { calls.push_back("playReplay"); }
    std::time_t wallClock() const override { return now; }

    // The calls since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::optional<bool> ready = true; // nothing: the host cannot tell
    bool saveFile = false;            // offers the save as a file
    std::time_t now = 1'000'000;
};

} // namespace pel::test
