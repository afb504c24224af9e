#include "DesktopNotifier.h"

#include "engine/Log.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>

namespace desktop {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kReplyMillis = 1000; // a service that does not answer by then shows nothing

// Sends `call` and waits for the answer; null when there was none (the error is not the player's).
DBusMessage* ask(DBusConnection* bus, DBusMessage* call) {
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kReplyMillis, &error);
    dbus_error_free(&error);
    dbus_message_unref(call);
    return reply;
}

// Whether the desktop runs a session bus. Without one the bus library would start a bus of its own
// for the display, which would serve no notifications and outlive the game.
bool hasSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// Notification services may read the body as simple markup: the text stands for itself.
std::string escapeMarkup(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

DesktopNotifier::~DesktopNotifier() {
    if (!bus_) return;
    dbus_connection_close(bus_);
    dbus_connection_unref(bus_);
}

DBusConnection* DesktopNotifier::bus() {
    if (triedBus_) return bus_;
    triedBus_ = true;
    if (!hasSessionBus()) return nullptr;
    DBusError error;
    dbus_error_init(&error);
    // A connection of our own, so closing it never disturbs anyone else's use of the bus.
    bus_ = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    dbus_error_free(&error);
    if (bus_) dbus_connection_set_exit_on_disconnect(bus_, false);
    return bus_;
}

uint32_t DesktopNotifier::show(const std::string& title, const std::string& body) {
    // The bus refuses text that is not UTF-8 (a damaged strings file): say so and show nothing.
    if (!dbus_validate_utf8(title.c_str(), nullptr) || !dbus_validate_utf8(body.c_str(), nullptr)) {
        pel::log("desktop: the reminder's text is not UTF-8; no notification shown");
        return 0;
    }
    DBusConnection* connection = bus();
    if (!connection) return 0;
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call) return 0;
    const char* app = "Pelmora";
    const char* icon = "";
    const char* summary = title.c_str();
    const std::string escaped = escapeMarkup(body);
    const char* text = escaped.c_str();
    const dbus_uint32_t replaces = 0;
    const dbus_int32_t expire = -1; // the service's own choice
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    const bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                       dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                       dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                       dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                       dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text) &&
                       dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
                       dbus_message_iter_close_container(&args, &actions) &&
                       dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
                       dbus_message_iter_close_container(&args, &hints) &&
                       dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    if (!built) {
        dbus_message_unref(call);
        return 0;
    }
    DBusMessage* reply = ask(connection, call);
    if (!reply) return 0;
    dbus_uint32_t id = 0;
    DBusError error;
    dbus_error_init(&error);
    if (!dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) id = 0;
    dbus_error_free(&error);
    dbus_message_unref(reply);
    return id;
}

void DesktopNotifier::close(uint32_t id) {
    DBusConnection* connection = id ? bus() : nullptr;
    if (!connection) return;
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "CloseNotification");
    if (!call) return;
    const dbus_uint32_t which = id;
    if (!dbus_message_append_args(call, DBUS_TYPE_UINT32, &which, DBUS_TYPE_INVALID)) {
        dbus_message_unref(call);
        return;
    }
    if (DBusMessage* reply = ask(connection, call)) dbus_message_unref(reply);
}

} // namespace desktop
