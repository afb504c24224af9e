#pragma once
// Notifications through the desktop's notification service on the session bus. Where the desktop
// has none (no session bus, nobody serving notifications) every call is silent and shows nothing.

#include <cstdint>
#include <string>

struct DBusConnection;

namespace desktop {

class DesktopNotifier {
public:
    DesktopNotifier() = default;
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Shows a notification from "Pelmora"; the service's id for it, or 0 when nothing was shown.
    uint32_t show(const std::string& title, const std::string& body);
    // Takes a shown notification away.
    void close(uint32_t id);

private:
    // The session bus, connected on first use; null when there is none.
    DBusConnection* bus();

    DBusConnection* bus_ = nullptr;
    bool triedBus_ = false;
};

} // namespace desktop
