// The desktop host: the come-back reminder reaches the desktop's notification service once the game
// has stayed away long enough (and not when it came back first), nothing breaks where the desktop
// has no such service, web pages go to the system's browser, and sharing copies the text to the
// clipboard and says so.

#include "DesktopHost.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"

#include "engine/Director.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using desktop::DesktopHost;
using Clock = std::chrono::steady_clock;

// A session bus of the test's own with a notification service on it that writes down what it is asked.
class NotificationBus {
public:
    explicit NotificationBus(const pel::test::TempDir& dir) {
        std::ofstream(dir / "bus.conf") << "<busconfig><type>session</type><listen>unix:dir=" << dir.str()
                                        << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
        // Written to a file: the bus keeps the standard output it was given open for its lifetime.
        const std::string printed = (dir / "bus.txt").string();
        if (std::system(("dbus-daemon --config-file='" + (dir / "bus.conf").string() +
                         "' --fork --print-address=1 --print-pid=1 > '" + printed + "'").c_str()) != 0)
            return;
        std::ifstream out(printed);
        out >> address >> pid;
    }
    ~NotificationBus() {
        stop_ = true;
        if (service_.joinable()) service_.join();
        if (pid > 0) ::kill(pid, SIGTERM);
    }

    // Starts serving notifications; true once the service holds its name on the bus.
    bool serve() {
        std::promise<bool> named;
        auto ready = named.get_future();
        service_ = std::thread([this, &named] { run(named); });
        return ready.get();
    }
    std::vector<std::string> calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    std::string address;
    pid_t pid = 0;

private:
    void run(std::promise<bool>& named) {
        DBusError error;
        dbus_error_init(&error);
        DBusConnection* c = dbus_connection_open_private(address.c_str(), &error);
        const bool ok = c && dbus_bus_register(c, &error) &&
                        dbus_bus_request_name(c, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
                            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        if (!ok) ADD_FAILURE() << "the notification service cannot start: " << (error.message ? error.message : "");
        dbus_error_free(&error);
        named.set_value(ok);
        if (!ok) return;
        while (!stop_) {
            dbus_connection_read_write(c, 20);
            while (DBusMessage* m = dbus_connection_pop_message(c)) {
                answer(c, m);
                dbus_message_unref(m);
            }
        }
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
    void answer(DBusConnection* c, DBusMessage* m) {
        const char* iface = "org.freedesktop.Notifications";
        std::string heard;
        DBusMessage* reply = nullptr;
        if (dbus_message_is_method_call(m, iface, "Notify")) {
            if (!dbus_message_has_signature(m, "susssasa{sv}i")) {
                heard = std::string("Notify with signature ") + dbus_message_get_signature(m);
            } else {
                DBusMessageIter args;
                dbus_message_iter_init(m, &args);
                const char* text[5] = {};
                for (int i = 0; i < 5; ++i, dbus_message_iter_next(&args))
                    if (i != 1) dbus_message_iter_get_basic(&args, &text[i]);
                heard = std::string("Notify ") + text[0] + ": " + text[3] + " / " + text[4];
            }
            reply = dbus_message_new_method_return(m);
            const dbus_uint32_t id = 42;
            dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        } else if (dbus_message_is_method_call(m, iface, "CloseNotification")) {
            dbus_uint32_t id = 0;
            dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            heard = "CloseNotification " + std::to_string(id);
            reply = dbus_message_new_method_return(m);
        }
        if (heard.empty()) return;
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(heard);
        }
        dbus_connection_send(c, reply, nullptr);
        dbus_connection_flush(c);
        dbus_message_unref(reply);
    }

    std::thread service_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

// A test's own session bus, and desktop hosts on a clock the test moves by hand.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(bus.address.empty()) << "dbus-daemon did not start"; }
    // A host whose session bus is at `address`.
    std::unique_ptr<DesktopHost> hostOn(const std::string& address) {
        env.set("DBUS_SESSION_BUS_ADDRESS", address);
        return std::make_unique<DesktopHost>([this] { return now; });
    }

    pel::test::TempDir dir;
    NotificationBus bus{dir};
    pel::test::ScopedEnv env;
    Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
};

TEST_F(DesktopHostTest, TheReminderShowsOnceDueAndIsTakenAwayWhenThePlayerComesBack) {
    ASSERT_TRUE(bus.serve());
    auto host = hostOn(bus.address);

    // Back before it was due: nothing ever shows.
    host->notify(720, "Boss, are we opening today?", "Open the restaurant");
    now += std::chrono::seconds(719);
    host->update();
    host->clearLastNotify();
    now += std::chrono::hours(1);
    host->update();
    EXPECT_TRUE(bus.calls().empty());

    // Away long enough: it shows once; coming back takes it away.
    host->notify(720, "老板，今天还营业不？", "开门营业");
    now += std::chrono::seconds(720);
    host->update();
    host->update();
    host->clearLastNotify();
    EXPECT_EQ(bus.calls(), (std::vector<std::string>{"Notify Pelmora: 老板，今天还营业不？ / 开门营业", "CloseNotification 42"}));
}

TEST_F(DesktopHostTest, ADesktopWithoutNotificationsOrWithBrokenTextShowsNothing) {
    // A bus on which nobody serves notifications, and no bus at all: the reminder comes to nothing.
    for (const std::string& address : {bus.address, "unix:path=" + (dir / "no-bus").string()}) {
        auto host = hostOn(address);
        host->notify(1, "title", "text");
        now += std::chrono::seconds(1);
        host->update();
        host->clearLastNotify();
    }
    // Served, but the text is not UTF-8: the bus would refuse it, so it is not sent.
    ASSERT_TRUE(bus.serve());
    auto host = hostOn(bus.address);
    host->notify(0, "bad \xff text", "text");
    host->update();
    EXPECT_TRUE(bus.calls().empty());
}

TEST(DesktopHost, PagesOpenInTheSystemsBrowser) {
    pel::test::TempDir dir;
    // The system's opener, replaced by one that writes down what it was asked to open (whole, by a
    // rename: the browser is started in the background, so the test waits for the file to appear).
    const auto opener = dir / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir / "writing").string() << "' && mv '"
                          << (dir / "writing").string() << "' '" << (dir / "opened").string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    pel::test::ScopedEnv env;
    env.set("PATH", dir.str() + ":" + std::getenv("PATH"));
    DesktopHost host;
    host.openURL("https://pelmora.example/a page?x='1'");
    for (int waited = 0; waited < 200 && !std::filesystem::exists(dir / "opened"); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream opened(dir / "opened");
    std::string url((std::istreambuf_iterator<char>(opened)), std::istreambuf_iterator<char>());
    EXPECT_EQ(url, "https://pelmora.example/a page?x='1'");
}

TEST(DesktopHost, SharingCopiesTheTextAndTheAddressToTheClipboardAndSaysSo) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); // a video subsystem without a display keeps its own clipboard
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::vector<std::string> notices;
    auto& events = pel::Director::get().events();
    const auto listener = events.listen(notify::N_ALERT_LABEL, [&](const pel::EventData& e) { notices.push_back(e.asText()); });
    DesktopHost host;
    for (const auto& [address, copied] : {std::pair<std::string, std::string>{"", "Run a restaurant \"here\"!"},
                                          {"https://example.org/pelmora", "Run a restaurant \"here\"! https://example.org/pelmora"}}) {
        host.share("Run a restaurant \"here\"!", address);
        char* text = SDL_GetClipboardText();
        EXPECT_EQ(std::string(text), copied);
        SDL_free(text);
    }
    EXPECT_EQ(notices, std::vector<std::string>(2, UTLanguage::getLocalizedString("已复制到剪贴板")));
    events.remove(listener);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
