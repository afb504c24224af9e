// pelmora's window as a player starts it: without a display it says so and stops, and with one a
// script plays in it; a machine without sound says so in one line.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the window in `out` on a fresh data folder, giving up after a minute (a window that shows
// nothing and never ends is the fault to catch), with `env` set before it.
pel::test::CommandRun window(const std::string& env, const std::string& args, const pel::test::TempDir& out) {
    return pel::test::runCommand("cd '" + out.str() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env +
                                 " PELMORA_DATA_DIR='" + (out / "data").string() + "' timeout 60 '" PELMORA_BUILD_DIR
                                 "/pelmora' " + args + " 2>&1");
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(WindowCommand, WithoutADisplayTheWindowSaysSoAndStops) {
    pel::test::TempDir out;
    const pel::test::CommandRun run = window("", "", out);
    EXPECT_EQ(run.status, 1) << run.out;
    const std::vector<std::string> said = lines(run.out);
    ASSERT_EQ(said.size(), 1u) << run.out;
    EXPECT_NE(said[0].find("no display"), std::string::npos) << run.out;
    EXPECT_NE(said[0].find("--screenshot"), std::string::npos) << run.out;
}

TEST(WindowCommand, AScriptPlaysInTheWindowAndMissingSoundIsOneLine) {
    pel::test::TempDir out;
    std::ofstream(out / "play.txt") << "wait 0.5\nscreenshot shot.png\ntap 320 480\nwait 0.2\nquit\n";
    // A display of SDL's own, asked for by name, drawn by SDL's software renderer (the system's GL
    // drivers keep memory to the end that the sanitised build would report), and a sound device no
    // machine has.
    const pel::test::CommandRun run = window("SDL_VIDEODRIVER=offscreen SDL_VIDEO_EGL_DRIVER=/nonexistent "
                                             "SDL_AUDIODRIVER=alsa AUDIODEV=hw:97,0",
                                             "--script play.txt --seed 4", out);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(std::filesystem::exists(out / "shot.png"));
    const std::vector<std::string> said = lines(run.out);
    ASSERT_LE(said.size(), 1u) << run.out;
    if (!said.empty()) {
        EXPECT_EQ(said[0].rfind("desktop: no sound", 0), 0u) << run.out;
    }
}

} // namespace
