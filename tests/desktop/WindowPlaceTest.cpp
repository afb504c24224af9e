// The window keeps its place between runs: where it stood, its size and whether it filled the
// screen go to the settings store and come back; F11 switches it to the whole screen and back to
// the window it was. The window is SDL's own offscreen one, so no display is needed.

#include "Screen.h"
#include "WindowPlace.h"

#include "engine/Settings.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using desktop::WindowPlace;

class WindowPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.set("PELMORA_DATA_DIR", data.str()).set("SDL_VIDEODRIVER", "offscreen").set("SDL_VIDEO_EGL_DRIVER", "/nonexistent");
        pel::Settings::get().reload();
    }
    void TearDown() override { pel::Settings::get().reload(); }
    pel::test::TempDir data;
    pel::test::ScopedEnv env;
};

TEST_F(WindowPlaceTest, APlaceIsRememberedWholeOrNotAtAll) {
    EXPECT_FALSE(WindowPlace::remembered()) << "a first run has none";
    WindowPlace place{40, 60, 900, 500, true, true};
    place.remember();
    pel::Settings::get().reload(); // the next run
    const std::optional<WindowPlace> back = WindowPlace::remembered();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, 40);
    EXPECT_EQ(back->y, 60);
    EXPECT_EQ(back->width, 900);
    EXPECT_EQ(back->height, 500);
    EXPECT_TRUE(back->placed);
    EXPECT_TRUE(back->fullscreen);

    pel::Settings::get().remove("windowHeight"); // a settings file written by hand, in part
    EXPECT_FALSE(WindowPlace::remembered());
    pel::Settings::get().setInt("windowHeight", 0);
    EXPECT_FALSE(WindowPlace::remembered()) << "a window without a size";
}

TEST_F(WindowPlaceTest, TheWindowOpensAtItsPlaceAndFillsTheScreenAndComesBack) {
    std::string error;
    auto screen = desktop::Screen::openWindow({30, 20, 500, 400, true, false}, error);
    ASSERT_TRUE(screen) << error;
    WindowPlace opened = screen->place();
    EXPECT_EQ(opened.width, 500);
    EXPECT_EQ(opened.height, 400);
    EXPECT_FALSE(opened.fullscreen);

    screen->toggleFullscreen();
    const WindowPlace full = screen->place();
    EXPECT_TRUE(full.fullscreen);
    EXPECT_EQ(full.width, 500) << "filling the screen, the window it came from is what is kept";
    EXPECT_EQ(full.height, 400);
    screen->toggleFullscreen();
    EXPECT_FALSE(screen->place().fullscreen);
    EXPECT_EQ(screen->windowSize().x, 500);
    EXPECT_EQ(screen->windowSize().y, 400);
}

} // namespace
