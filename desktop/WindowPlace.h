#pragma once
// Where the window stands on the desktop, how large it is and whether it fills the screen: kept in
// the settings store when the game ends, so the next run opens where the player left it.

#include <optional>

namespace desktop {

struct WindowPlace {
    int x = 0, y = 0;          // the top-left corner, when `placed`
    int width = 0, height = 0; // the window's size in its own coordinates
    bool placed = false;       // false: centred on the screen
    bool fullscreen = false;

    // The place stored by an earlier run; nothing when none (or only part of one) is stored.
    static std::optional<WindowPlace> remembered();
    // Stores this place for the next run.
    void remember() const;
};

} // namespace desktop
