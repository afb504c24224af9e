#pragma once
// Where the game is drawn: the window "Pelmora" with a hardware renderer (vsync where the system has
// it), or an offscreen picture drawn by SDL's software renderer, which needs no display. Both draw
// the scene graph with the same SdlRenderer and fonts and can save what they show as a PNG.

#include "SdlRenderer.h"
#include "TtfText.h"
#include "WindowPlace.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace desktop {

class Screen {
public:
    // The resizable window at `place`: its size shrunk to fit the screen's usable area (keeping its
    // shape), its corner kept where it still lies on a screen, else centred. Null with `error` set
    // when there is no display.
    static std::unique_ptr<Screen> openWindow(const WindowPlace& place, std::string& error);
    // Whether the machine has a graphics processor to draw the window with (or a renderer was asked for).
    static bool hasGraphicsDevice();
    // A picture of `width` × `height` pixels in memory.
    static std::unique_ptr<Screen> openOffscreen(int width, int height, std::string& error);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Draws the scene graph from `root`; the window shows it on present().
    void draw(pel::Node& root);
    void present();
    // Returns when what was drawn is done: a graphics device draws on its own time (benchmarks).
    void waitForDrawing();
    // Writes what was drawn since the last present as a PNG; false with `error` set on failure.
    bool savePng(const std::string& path, std::string& error);

    // The size mouse events are measured in (the window's, or the picture's) and the drawn pixels.
    SDL_Point windowSize() const;
    SDL_Point pixelSize() const;

    // Between filling the screen and the window it was before (F11, Alt+Enter).
    void toggleFullscreen();
    // Where the window stands, as openWindow takes it; filling the screen, the window it came from.
    WindowPlace place() const;

    TtfText& text() { return *text_; }
    SdlRenderer& renderer() { return *drawer_; }
    SDL_Surface* surface() const { return surface_; } // the offscreen picture, else null

private:
    Screen() = default;
    // `format`: the pixel format of what `renderer` draws into.
    bool attach(SDL_Renderer* renderer, Uint32 format, std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<TtfText> text_;
    std::unique_ptr<SdlRenderer> drawer_;
    bool ownsVideo_ = false;
    WindowPlace windowed_; // the window before it filled the screen
};

} // namespace desktop
