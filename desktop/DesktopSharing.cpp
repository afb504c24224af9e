// Sharing on the desktop: the text and the game's address go to the clipboard, and the player is told.
// The save is a file in the data folder already, so there is nothing to export or import, and replays
// are files the player names (--record, --replay).

#include "DesktopHost.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"

#include "engine/Log.h"

#include <SDL.h>

namespace desktop {

void DesktopHost::share(const std::string& text, const std::string& address) {
    const std::string message = address.empty() ? text : text + " " + address;
    const bool copied = SDL_SetClipboardText(message.c_str()) == 0;
    if (!copied) pel::log("desktop: cannot copy to the clipboard: %s", SDL_GetError());
    notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedString(copied ? "已复制到剪贴板" : "无法复制到剪贴板"));
}

bool DesktopHost::offersSaveFile() const { return false; }

void DesktopHost::exportSave() {}

void DesktopHost::importSave() {}

void DesktopHost::exportReplay() {}

void DesktopHost::playReplay() {}

} // namespace desktop
