// The game played by hand from a script of taps alone, in screenshot coordinates, in both languages:
// open the day from the start button, let a waiting customer in, switch the music off in the settings,
// ask to leave with the back key; in a bankrupt game, turn time back by the rewind offer; and in a
// new game, answer the guide's welcome so that the premises go up.

#include "save/UTSaveSchema.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include "engine/PropertyList.h"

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

// Screenshot coordinates (640 × 960, y down) of what the script taps.
constexpr const char* kStartButton = "320 795";
constexpr const char* kWaitingCustomer = "10 660"; // with seed 7, the first customer waits at the door here
constexpr const char* kSettingsButton = "160 904";
constexpr const char* kMusicSwitch = "473 377";
constexpr const char* kSettingsDone = "320 632";
constexpr const char* kOnlyAnswer = "320 594"; // a dialogue line's single option

pel::test::CommandRun pelmora(const std::string& args, const TempDir& data) {
    return pel::test::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY PELMORA_DATA_DIR='" + data.str() + "' '" PELMORA_BUILD_DIR
                                 "/pelmora' " + args + " 2>&1");
}

// A script's lines.
std::string lines(std::initializer_list<std::string> commands) {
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

// A save whose newbie guide is finished, so that the game opens without the guide's lines.
void finishGuide(const std::string& db) {
    ASSERT_EQ(queryOne(db, std::string("INSERT OR REPLACE INTO ext (id, data) VALUES (1, '") + UTSaveSchema::kFullUnlockData + "')"), "");
}

// The colour at a screenshot point.
struct Rgb {
    int r = 0, g = 0, b = 0;
};
std::optional<Rgb> pixel(const std::string& png, int x, int y) {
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
bool isBoard(const std::optional<Rgb>& c) { return c && c->r > 235 && c->g > 220 && c->b > 190 && c->b < 225; }

class HudScript : public ::testing::TestWithParam<const char*> {
protected:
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
    std::string run(const TempDir& data, const std::string& text) {
        const pel::test::CommandRun run = pelmora("--seed 7 --lang " + std::string(GetParam()) + " --script '" +
                                                      script(text) + "' --screenshot '" + shot("last") + "'",
                                                  data);
        EXPECT_EQ(run.status, 0) << run.out;
        return run.out;
    }
    TempDir out;
};

TEST_P(HudScript, TapsOpenTheDayLetACustomerInSwitchTheMusicOffAndAskToLeave) {
    TempDir data;
    ASSERT_EQ(pelmora("--headless --seconds 0.1", data).status, 0); // a new game
    finishGuide((data / "save.db").string());
    run(data, lines({"wait 0.5", "screenshot " + shot("first"), "wait 0.1", std::string("tap ") + kStartButton, "wait 25",
                     std::string("tap ") + kWaitingCustomer, "wait 8", "screenshot " + shot("business"), "wait 0.1",
                     std::string("tap ") + kSettingsButton, "wait 0.6", "screenshot " + shot("settings"), "wait 0.1",
                     std::string("tap ") + kMusicSwitch, "wait 0.3", std::string("tap ") + kSettingsDone, "wait 0.6",
                     "key back", "wait 0.5", "screenshot " + shot("exit"), "wait 0.1"}));

    // The day opened and ran: a customer came in.
    const std::string save = (data / "save.db").string();
    EXPECT_EQ(queryOne(save, "SELECT isYingye FROM day"), "1");
    EXPECT_GE(std::stoi(queryOne(save, "SELECT clientCount FROM stats ORDER BY id DESC").value_or("0")), 1);

    // The music switch was turned off, and that is stored.
    const auto settings = pel::PropertyList::load((data / "settings.plist").string());
    ASSERT_TRUE(settings) << settings.error;
    EXPECT_TRUE(settings.value["bgmMute"].asBool());

    // Nothing covers the middle of the map in the business picture; the settings board and then the
    // exit question do in theirs.
    EXPECT_FALSE(isBoard(pixel(shot("business"), 320, 480)));
    EXPECT_TRUE(isBoard(pixel(shot("settings"), 320, 470)));
    EXPECT_TRUE(isBoard(pixel(shot("exit"), 320, 560)));
}

TEST_P(HudScript, ABankruptGameTurnsTimeBackByATapOnTheRewindOffer) {
    TempDir data;
    ASSERT_EQ(pelmora("--headless --seconds 0.1", data).status, 0); // a new game, with the first day's backup
    const std::string save = (data / "save.db").string();
    ASSERT_EQ(queryOne(save, "UPDATE resturant SET cash = -1"), "");
    for (const char* db : {"save.db", "save1.db"}) finishGuide((data / db).string());

    run(data, lines({"wait 0.5", "screenshot " + shot("offer"), "wait 0.1", std::string("tap ") + kOnlyAnswer, "wait 3",
                     "screenshot " + shot("rewound"), "wait 0.1"}));
    EXPECT_TRUE(isBoard(pixel(shot("offer"), 320, 480)));
    EXPECT_EQ(queryOne(save, "SELECT cash FROM resturant"), "2000");
    EXPECT_FALSE(isBoard(pixel(shot("rewound"), 320, 480)));
}

TEST_P(HudScript, TheGuidesWelcomeIsAnsweredByTapsAndThePremisesGoUp) {
    TempDir data;
    run(data, lines({"wait 0.5", "screenshot " + shot("welcome"), "wait 0.1", std::string("tap ") + kOnlyAnswer, "wait 0.6",
                     "screenshot " + shot("build"), "wait 0.1", std::string("tap ") + kOnlyAnswer, "wait 3",
                     "screenshot " + shot("built"), "wait 0.1"}));
    // The board's corner beside the answer, which no line of text reaches.
    EXPECT_TRUE(isBoard(pixel(shot("welcome"), 560, 620)));
    EXPECT_TRUE(isBoard(pixel(shot("build"), 560, 620)));
    EXPECT_FALSE(isBoard(pixel(shot("built"), 560, 620)));
    EXPECT_EQ(queryOne((data / "save.db").string(), "SELECT data FROM ext WHERE id = 1"), "phrase:1;");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HudScript, ::testing::Values("zh", "en"));

} // namespace
