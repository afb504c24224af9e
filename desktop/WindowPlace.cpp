/*
 * Writes the window's position, size and full-screen flag to the settings and reads them back,
 * both ways through the same five keys.
 */
#include "WindowPlace.h"

#include "engine/Settings.h"

namespace desktop {

namespace {

constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullscreen = "windowFullscreen";

} // namespace

std::optional<WindowPlace> WindowPlace::remembered() {
    pel::Settings& settings = pel::Settings::get();
    for (const char* key : {kX, kY, kWidth, kHeight})
        if (!settings.has(key)) return std::nullopt;
    WindowPlace place;
    place.x = settings.getInt(kX);
    place.y = settings.getInt(kY);
    place.width = settings.getInt(kWidth);
    place.height = settings.getInt(kHeight);
    // This flag is not stored: finding all four numbers stands for it.
    place.placed = true;
    place.fullscreen = settings.getBool(kFullscreen);
    // Only the size is checked, as a corner may be negative on a desktop with several screens.
    if (place.width <= 0 || place.height <= 0) return std::nullopt;
    return place;
}

void WindowPlace::remember() const {
    pel::Settings& settings = pel::Settings::get();
    settings.setInt(kX, x);
    settings.setInt(kY, y);
    settings.setInt(kWidth, width);
    settings.setInt(kHeight, height);
    settings.setBool(kFullscreen, fullscreen);
}

} // namespace desktop
