/*
 * Holds at most one waiting reminder, which `update` hands to the notifier when due, and opens web
 * addresses through SDL.
 */
#include "DesktopHost.h"

#include "engine/Log.h"

#include <SDL.h>

namespace desktop {

void DesktopHost::notify(unsigned int when, const std::string& title, const std::string& text) {
    pending_ = Reminder{clock_() + std::chrono::seconds(when), title, text};
}

void DesktopHost::clearLastNotify() {
    pending_.reset();
    notifier_.close(shown_);
    shown_ = 0;
}

void DesktopHost::openURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) pel::log("desktop: cannot open %s: %s", url.c_str(), SDL_GetError());
}

// Clearing `pending_` makes this a single attempt: a reminder that could not be shown is not
// retried.
void DesktopHost::update() {
    if (!pending_ || clock_() < pending_->due) return;
    shown_ = notifier_.show(pending_->title, pending_->text);
    pending_.reset();
}

} // namespace desktop
