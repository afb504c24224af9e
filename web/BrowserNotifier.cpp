// The come-back reminder in a web browser: the browser's own notifications, where the player has
// allowed the page to show them (the game never asks); elsewhere every call is silent. A page whose
// tab is hidden runs no frames, so a reminder shows only while the page is open but not in front.

#include "DesktopNotifier.h"

#include <emscripten.h>

namespace desktop {

DesktopNotifier::~DesktopNotifier() = default;

uint32_t DesktopNotifier::show(const std::string& title, const std::string& body) {
    return static_cast<uint32_t>(EM_ASM_INT(
        {
            if (typeof Notification == 'undefined' || Notification.permission != 'granted') return 0;
            var shown = Module['shownNotifications'] = Module['shownNotifications'] || [];
            shown.push(new Notification(UTF8ToString($0), {body : UTF8ToString($1)}));
            return shown.length;
        },
        title.c_str(), body.c_str()));
}

void DesktopNotifier::close(uint32_t id) {
    if (id == 0) return;
    EM_ASM(
        {
            var shown = Module['shownNotifications'];
            if (shown && shown[$0 - 1]) shown[$0 - 1].close();
        },
        id);
}

} // namespace desktop
