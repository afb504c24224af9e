// pelmora --screenshot and --script as a player or a script runs them, with no display at all.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>

namespace {

// Runs the game in `folder` on an empty data folder, with no display to reach.
pel::test::CommandRun pelmora(const std::string& args, const pel::test::TempDir& data, const std::string& folder = ".") {
    return pel::test::runCommand("cd '" + folder + "' && env -u DISPLAY -u WAYLAND_DISPLAY PELMORA_DATA_DIR='" + data.str() +
                                 "' '" PELMORA_BUILD_DIR "/pelmora' " + args + " 2>&1");
}

// The picture's size and how many of its pixels are not black; nothing when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    long drawn = 0;
};
std::optional<Picture> readPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Picture p{s->w, s->h, 0};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            if (px[0] > 16 || px[1] > 16 || px[2] > 16) ++p.drawn;
        }
    SDL_FreeSurface(s);
    return p;
}

TEST(ScreenshotCommand, DrawsTheGameOffscreenIntoA640WidePicture) {
    pel::test::TempDir data, out;
    const std::string shot = (out / "shot.png").string();
    for (const char* extra : {"", " --autoplay"}) {
        const pel::test::CommandRun run = pelmora("--screenshot '" + shot + "' --frames 30 --seed 3" + extra, data);
        ASSERT_EQ(run.status, 0) << extra << "\n" << run.out;
        auto picture = readPng(shot);
        ASSERT_TRUE(picture) << extra;
        EXPECT_EQ(picture->width, 640);
        EXPECT_EQ(picture->height, 960);
        EXPECT_GT(picture->drawn, 640 * 960 / 20) << extra << ": the picture is nearly black";
    }
}

// --size draws a picture of any shape, a script's pictures included, with the game filling it.
TEST(ScreenshotCommand, SizeGivesThePictureItsShape) {
    pel::test::TempDir data, out;
    for (const auto& [size, width, height] : {std::tuple{"844x390", 844, 390}, {"360x640", 360, 640}, {"1280x800", 1280, 800}}) {
        const std::string shot = (out / "shot.png").string(), scripted = (out / "scripted.png").string();
        std::ofstream(out / "play.txt") << "wait 0.2\nscreenshot " << scripted << "\n";
        const pel::test::CommandRun run =
            pelmora(std::string("--size ") + size + " --screenshot '" + shot + "' --script play.txt --seed 3", data, out.str());
        ASSERT_EQ(run.status, 0) << size << "\n" << run.out;
        for (const std::string& file : {shot, scripted}) {
            auto picture = readPng(file);
            ASSERT_TRUE(picture) << size;
            EXPECT_EQ(picture->width, width) << size;
            EXPECT_EQ(picture->height, height) << size;
            EXPECT_GT(picture->drawn, static_cast<long>(width) * height / 20) << size << ": the picture is nearly black";
        }
    }
}

TEST(ScreenshotCommand, ScriptsTakeTheirOwnPictures) {
    pel::test::TempDir data, out;
    const std::string first = (out / "first.png").string(), last = (out / "last.png").string();
    std::ofstream(out / "play.txt") << "wait 0.5\nscreenshot " << first << "\ntap 320 480\ndrag 320 480 200 400\n"
                                    << "wheel 320 480 -2\nkey back\nwait 0.2\nquit\n";
    // The script is named as a player names it, from the folder the game runs in.
    const pel::test::CommandRun run = pelmora("--screenshot '" + last + "' --script play.txt", data, out.str());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(readPng(first));
    EXPECT_TRUE(readPng(last));

    // Each screenshot takes its own frame, so pictures at the very end are all taken too.
    std::ofstream(out / "shots.txt") << "screenshot a.png\ntap 320 480\nscreenshot b.png\nkey back\nscreenshot c.png\n";
    const pel::test::CommandRun shots = pelmora("--screenshot last.png --script shots.txt", data, out.str());
    ASSERT_EQ(shots.status, 0) << shots.out;
    for (const char* name : {"a.png", "b.png", "c.png", "last.png"}) EXPECT_TRUE(readPng((out / name).string())) << name;
}

// An offscreen run asked to stop from outside (Ctrl-C, or a SIGTERM from a service manager) ends at
// its next frame with the shell's status for that signal, without the picture it never got to.
TEST(ScreenshotCommand, SigintAndSigtermEndALongRun) {
    for (const auto& [signal, status] : {std::pair{"INT", 130}, {"TERM", 143}}) {
        SCOPED_TRACE(signal);
        pel::test::TempDir data, out;
        std::ofstream(out / "play.txt") << "wait 0.1\nscreenshot ready.png\nwait 100000\n";
        // The run is started in the background with the signal's default action (a shell makes a
        // background job ignore SIGINT), signalled once it is drawing, and killed if it plays on.
        const std::string shell =
            "cd '" + out.str() + "' && PELMORA_DATA_DIR='" + data.str() + "' env --default-signal=INT,TERM '" +
            PELMORA_BUILD_DIR "/pelmora' --screenshot last.png --script play.txt 2>&1 & pid=$!; i=0; "
            "while [ ! -f '" + out.str() + "/ready.png' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done; "
            "kill -" + signal + " $pid; i=0; while kill -0 $pid 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done; "
            "kill -KILL $pid 2>/dev/null; wait $pid; echo \"status $?\"";
        const pel::test::CommandRun run = pel::test::runCommand(shell);
        EXPECT_NE(run.out.find("status " + std::to_string(status)), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("stopped by signal"), std::string::npos) << run.out;
        EXPECT_TRUE(readPng((out / "ready.png").string()));
        EXPECT_FALSE(readPng((out / "last.png").string()));
    }
}

TEST(ScreenshotCommand, BadRequestsSayWhatIsWrong) {
    pel::test::TempDir data, out;
    std::ofstream(out / "bad.txt") << "wait 1\ntap here\n";
    struct Case {
        std::string args;
        int status;
        const char* text;
    } cases[] = {
        {"--frames 10", 2, "--frames needs --screenshot"},
        {"--screenshot x.png --frames 0", 2, "--frames takes a number of frames from 1 up"},
        {"--headless --screenshot x.png", 2, "--headless draws nothing"},
        {"--screenshot x.png --autoplay --days 2", 2, "--days plays without drawing"},
        {"--screenshot x.png --script '" + (out / "bad.txt").string() + "'", 2, "bad.txt:2: tap takes X Y"},
        {"--screenshot x.png --script '" + (out / "none.txt").string() + "'", 2, "none.txt"},
        {"--screenshot '" + (out / "no" / "such" / "folder.png").string() + "'", 1, "cannot write the screenshot"},
    };
    for (const Case& c : cases) {
        const pel::test::CommandRun run = pelmora(c.args, data);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.text), std::string::npos) << c.args << "\n" << run.out;
    }
}

} // namespace
