#include "Screen.h"

#include "QuietStderr.h"

#include "engine/Director.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace desktop {

namespace {

constexpr float kScreenShare = 0.9f; // of the usable screen height the window may take at start
constexpr int kMinWindowSide = 160;

// The display that shows the middle of the title bar of a window at `place`, or -1.
int displayHolding(const WindowPlace& place) {
    const SDL_Point grip{place.x + place.width / 2, place.y + 8};
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&grip, &bounds)) return i;
    }
    return -1;
}

// `driver` null: the system's display. An offscreen picture asks for the display-less "dummy" driver.
// Each screen holds a reference to the video, so that closing one leaves another (a window beside
// an offscreen picture) working.
bool startVideo(const char* driver, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    bool started = false;
    {
        QuietStderr quiet; // the display libraries print each display they fail to find
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (started) return true;
    error = std::string("cannot start the video: ") + SDL_GetError();
    return false;
}

// Without a display SDL falls back to drivers that draw nowhere; a window there shows nothing to
// anyone. Only a driver asked for by name ($SDL_VIDEODRIVER) is taken as it is.
bool drawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || (asked && *asked)) return false;
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

} // namespace

bool Screen::hasGraphicsDevice() {
    // Asked for by name, a renderer is SDL's choice to make.
    if (const char* asked = std::getenv("SDL_RENDER_DRIVER"); asked && *asked) return true;
#ifdef __linux__
    // A machine with a graphics processor has a render node for it.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

std::unique_ptr<Screen> Screen::openWindow(const WindowPlace& asked, std::string& error) {
    std::unique_ptr<Screen> screen(new Screen());
    if (!startVideo(nullptr, error)) return nullptr;
    screen->ownsVideo_ = true;
    if (drawsNowhere()) {
        error = "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one); "
                "--screenshot FILE draws offscreen and --headless plays without drawing";
        return nullptr;
    }
    WindowPlace place = asked;
    if (place.width <= 0 || place.height <= 0) {
        place.width = static_cast<int>(pel::Director::kDesignSize.width);
        place.height = static_cast<int>(pel::Director::kDesignSize.height);
    }
    const int display = place.placed ? displayHolding(place) : -1;
    if (display < 0) place.placed = false;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // A size the player chose by hand fits as it was; a size asked for keeps a margin.
        const float share = asked.placed ? 1.0f : kScreenShare;
        const float scale = std::min({1.0f, static_cast<float>(usable.h) * share / static_cast<float>(place.height),
                                      static_cast<float>(usable.w) * share / static_cast<float>(place.width)});
        place.width = std::max(kMinWindowSide, static_cast<int>(std::lround(static_cast<float>(place.width) * scale)));
        place.height = std::max(kMinWindowSide, static_cast<int>(std::lround(static_cast<float>(place.height) * scale)));
    }
    const int x = place.placed ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = place.placed ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    screen->window_ = SDL_CreateWindow("Pelmora", x, y, place.width, place.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!screen->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(screen->window_, kMinWindowSide, kMinWindowSide);
    screen->windowed_ = screen->place();
    if (place.fullscreen) screen->toggleFullscreen();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); // a zoomed map stays smooth, not blocky
    // Pictures are drawn in order, never by depth: a depth buffer would be carried through every frame for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Renderer* r = nullptr;
    if (hasGraphicsDevice()) {
        r = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    } else {
        // Without a graphics device an accelerated renderer is OpenGL emulated on the processor: far
        // more memory for no speed. SDL's own software renderer draws straight into the window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) r = SDL_CreateRenderer(screen->window_, -1, 0); // whatever the system offers, software included
    if (!screen->attach(r, SDL_GetWindowPixelFormat(screen->window_), error)) return nullptr;
    return screen;
}

std::unique_ptr<Screen> Screen::openOffscreen(int width, int height, std::string& error) {
    std::unique_ptr<Screen> screen(new Screen());
    if (!startVideo("dummy", error)) return nullptr;
    screen->ownsVideo_ = true;
    screen->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!screen->surface_) {
        error = std::string("cannot make a picture to draw in: ") + SDL_GetError();
        return nullptr;
    }
    if (!screen->attach(SDL_CreateSoftwareRenderer(screen->surface_), screen->surface_->format->format, error))
        return nullptr;
    return screen;
}

bool Screen::attach(SDL_Renderer* renderer, Uint32 format, std::string& error) {
    sdl_ = renderer;
    if (!sdl_) {
        error = std::string("cannot draw: ") + SDL_GetError();
        return false;
    }
    text_ = std::make_unique<TtfText>();
    drawer_ = std::make_unique<SdlRenderer>(sdl_, *text_, format);
    return true;
}

Screen::~Screen() {
    drawer_.reset(); // its textures belong to the SDL renderer
    text_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Screen::draw(pel::Node& root) { drawer_->drawScene(root); }

void Screen::present() { SDL_RenderPresent(sdl_); }

void Screen::waitForDrawing() {
    // A pixel read back waits for everything drawn before it.
    const SDL_Rect corner{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(sdl_, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void Screen::toggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) windowed_ = place();
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) { // back to the window it was, which not every system restores by itself
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

WindowPlace Screen::place() const {
    if (!window_) return {};
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        WindowPlace place = windowed_;
        place.fullscreen = true;
        return place;
    }
    WindowPlace place;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    place.placed = true;
    return place;
}

SDL_Point Screen::windowSize() const {
    SDL_Point size{0, 0};
    if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
    else size = {surface_->w, surface_->h};
    return size;
}

SDL_Point Screen::pixelSize() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(sdl_, &size.x, &size.y);
    return size;
}

bool Screen::savePng(const std::string& path, std::string& error) {
    const SDL_Point size = pixelSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The picture is opaque: what the player sees, not the alpha left in the drawing buffer.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        auto* px = static_cast<uint8_t*>(shot->pixels);
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) px[y * shot->pitch + x * 4 + 3] = 255;
        // Written for speed over size: a screenshot ends every offscreen run, and deflating it
        // thoroughly took a quarter of a launch.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(shot->w);
        image.height = static_cast<png_uint_32>(shot->h);
        image.format = PNG_FORMAT_RGBA;
        image.flags = PNG_IMAGE_FLAG_FAST;
        ok = png_image_write_to_file(&image, path.c_str(), 0, shot->pixels, shot->pitch, nullptr) != 0;
        if (!ok) error = "cannot write the screenshot '" + path + "': " + image.message;
        png_image_free(&image);
    } else {
        error = "cannot write the screenshot '" + path + "': " + SDL_GetError();
    }
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

} // namespace desktop
