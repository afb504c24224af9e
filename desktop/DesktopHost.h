#pragma once
// The game's host on the desktop. Web pages open in the system's browser; the come-back reminder
// becomes a desktop notification once the game has stayed in the background for `when` seconds
// (nothing shows when the game comes back first, or quits); there is no ad service, so the ad
// calls do nothing. Sharing copies the text to the clipboard (in a browser: the browser's sharing,
// the save and the session's replay as files; DesktopSharing.cpp and web/BrowserSharing.cpp).

#include "DesktopNotifier.h"

#include "app/HXHost.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace desktop {

class DesktopHost : public HXHost {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit DesktopHost(Clock clock = std::chrono::steady_clock::now) : clock_(std::move(clock)) {}

    void notify(unsigned int when, const std::string& title, const std::string& text) override;
    void clearLastNotify() override;
    void openURL(const std::string& url) override;
    void share(const std::string& text, const std::string& address) override;
    bool offersSaveFile() const override;
    void exportSave() override;
    void importSave() override;
    void exportReplay() override;
    void playReplay() override;

    // Shows the reminder once it is due (the frame loop calls this, in the background too).
    void update();

private:
    struct Reminder {
        std::chrono::steady_clock::time_point due;
        std::string title, text;
    };

    Clock clock_;
    DesktopNotifier notifier_;
    std::optional<Reminder> pending_;
    uint32_t shown_ = 0; // the reminder on the desktop now, by the service's id
};

} // namespace desktop
