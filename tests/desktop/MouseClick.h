#pragma once
// A left click of the mouse at a window point, as SDL reports it to the desktop's input.

#include "InputMapper.h"

#include <SDL.h>

namespace pel::test {

// True when the input took both the press and the release.
inline bool leftClick(desktop::InputMapper& input, int x, int y) {
    bool taken = true;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        taken = input.handle(e) && taken;
    }
    return taken;
}

} // namespace pel::test
