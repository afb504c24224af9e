#pragma once
// Playing the game executable from a script of taps: the run itself, the script's lines, and what
// a test reads back from the save and the screenshots.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

using pel::test::TempDir;

pel::test::CommandRun pelmora(const std::string& args, const TempDir& data) {
    return pel::test::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY PELMORA_DATA_DIR='" + data.str() + "' '" PELMORA_BUILD_DIR
                                 "/pelmora' " + args + " 2>&1");
}

// Screenshot coordinates (640 × 960, y down) of what several scripts tap on the HUD and its boxes.
constexpr const char* kStaffButton = "267 904";
constexpr const char* kFirstManageButton = "525 393"; // the staff list's first row
constexpr const char* kStartButton = "320 795";
constexpr const char* kYes = "187 577";        // a confirmation's yes
constexpr const char* kOnlyAnswer = "320 594"; // a dialogue line's single option

// The script line that taps `at`.
inline std::string tap(const char* at) { return std::string("tap ") + at; }

// A script's lines.
inline std::string lines(std::initializer_list<std::string> commands) {
    std::string text;
    for (const std::string& command : commands) text += command + "\n";
    return text;
}

// The first cell of a query on a save, as text; nothing when it cannot be read.
std::optional<std::string> queryOne(const std::string& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW && sqlite3_column_text(statement, 0))
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            else if (rc == SQLITE_DONE)
                value = "";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return value;
}

// The colour at a screenshot point.
struct Rgb {
    int r = 0, g = 0, b = 0;
};
inline std::optional<Rgb> pixel(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    Rgb c{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return c;
}
// The cream of a panel's board, as the interface sheet paints it.
inline bool isBoard(const std::optional<Rgb>& c) { return c && c->r > 235 && c->g > 220 && c->b > 190 && c->b < 225; }

// A script test played in each language (the parameter); PELMORA_KEEP_SHOTS names a folder that
// keeps its screenshots for a look.
class LanguageScript : public ::testing::TestWithParam<const char*> {
protected:
    // A new game, with the first day's backup, whose newbie guide is over: none of the guide's lines
    // stands above the HUD the script plays.
    static void newGameWithoutGuide(const TempDir& data) {
        ASSERT_EQ(pelmora("--headless --seconds 0.1", data).status, 0);
        for (const auto& file : std::filesystem::directory_iterator(data.path())) {
            if (file.path().extension() != ".db") continue;
            ASSERT_EQ(queryOne(file.path().string(), "UPDATE ext SET data = 'done:1;' WHERE id = 1"), "") << file.path();
        }
    }
    void TearDown() override {
        if (const char* keep = std::getenv("PELMORA_KEEP_SHOTS"))
            for (const auto& entry : std::filesystem::directory_iterator(out.path()))
                std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / (std::string(GetParam()) + "-" + entry.path().filename().string()),
                                           std::filesystem::copy_options::overwrite_existing);
    }
    std::string shot(const std::string& name) const { return (out / (name + ".png")).string(); }
    std::string script(const std::string& text) const {
        const std::string path = (out / "play.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    // Plays the script in the test's language on the game in `data` (with more `flags`); its output.
    std::string run(const TempDir& data, const std::string& text, const std::string& flags = "") {
        const pel::test::CommandRun run = pelmora("--seed 7 --lang " + std::string(GetParam()) + " --script '" +
                                                      script(text) + "' --screenshot '" + shot("last") + "' " + flags,
                                                  data);
        EXPECT_EQ(run.status, 0) << run.out;
        return run.out;
    }
    TempDir out;
};

} // namespace
