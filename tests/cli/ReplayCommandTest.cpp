// pelmora --record and --replay as a player uses them: a session played from a script and recorded
// replays with the same checksum lines headless, offscreen and in a window (on an X display made by
// xvfb-run), a week of play included; a replay from another version, from another starting save or
// from a broken file is refused before the save is touched.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using pel::test::CommandRun;
using pel::test::TempDir;
namespace fs = std::filesystem;

// The game on the data folder `data`, run from `folder`: standard output, and standard error when `withErrors`.
CommandRun pelmora(const std::string& args, const fs::path& data, const TempDir& folder, bool withErrors = false) {
    return pel::test::runCommand("cd '" + folder.str() + "' && env -u DISPLAY -u WAYLAND_DISPLAY PELMORA_DATA_DIR='" +
                                 data.string() + "' '" PELMORA_BUILD_DIR "/pelmora' " + args +
                                 (withErrors ? " 2>&1" : " 2>/dev/null"));
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Only the checksum lines of a run's output.
std::string checksums(const std::string& out) {
    std::istringstream in(out);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("checksum ", 0) == 0) kept += line + "\n";
    return kept;
}

// A copy of the save folder `from` at `to`.
void copyFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) fs::copy_file(entry.path(), to / entry.path().filename());
}

class ReplayCommand : public ::testing::Test {
protected:
    // Plays `script` offscreen on the game in `data` and records it; the lines it printed.
    std::string record(const std::string& script, const fs::path& data, const std::string& flags = "") {
        write(folder / "play.txt", script);
        const CommandRun run = pelmora("--seed 7 --lang en --script play.txt --screenshot shot.png --record session.rpl " + flags,
                                       data, folder);
        EXPECT_EQ(run.status, 0) << run.out;
        return run.out;
    }
    CommandRun replay(const fs::path& data, const std::string& how) { return pelmora("--replay session.rpl " + how, data, folder, true); }
    // The replay in a window on an X display of its own, drawn through SDL's X11 driver.
    CommandRun inAWindow(const fs::path& data, const std::string& flags) {
        return pel::test::runCommand("cd '" + folder.str() + "' && PELMORA_DATA_DIR='" + data.string() +
                                     "' timeout 120 xvfb-run -a -s '-screen 0 1280x1200x24' env SDL_VIDEODRIVER=x11 "
                                     "SDL_AUDIODRIVER=dummy '" PELMORA_BUILD_DIR "/pelmora' --replay session.rpl " + flags + " 2>&1");
    }
    static bool canMakeADisplay() {
        return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1") == 0;
    }
    TempDir folder;
};

// The guide's welcome answered, a drag across the map, the wheel, the back key and its question
// answered no, and taps: the input of every kind, in a new game.
TEST_F(ReplayCommand, AScriptedSessionReplaysHeadlessAndOffscreenWithTheLinesItPrinted) {
    const std::string recorded = record("wait 0.5\ntap 320 594\nwait 0.6\ntap 320 594\nwait 3\ntap 320 594\nwait 1\n"
                                        "drag 300 500 200 400 0.5\nwheel 320 480 2\nwheel 320 480 -1\nwait 1\nkey back\n"
                                        "wait 0.5\ntap 453 577\nwait 1\ntap 185 650\nwait 2\n",
                                        folder / "recorded");
    ASSERT_NE(recorded.find("checksum end: "), std::string::npos) << recorded;
    const std::string file = read(folder / "session.rpl");
    for (const char* part : {"pelmora replay 1\nversion ", "\nseed 7\nlang en\nstart new game\nsize 640 960\n", " began 0 320 366\n",
                             " moved 0 ", " wheel 320 480 2\n", " zoom 320 480 ", " back\n", "\nend "})
        EXPECT_NE(file.find(part), std::string::npos) << part << "\n" << file;

    const CommandRun headless = replay(folder / "headless", "--headless");
    EXPECT_EQ(headless.status, 0) << headless.out;
    EXPECT_EQ(headless.out, recorded);
    const CommandRun offscreen = replay(folder / "offscreen", "--screenshot replayed.png");
    EXPECT_EQ(offscreen.status, 0) << offscreen.out;
    EXPECT_EQ(checksums(offscreen.out), recorded);
    EXPECT_EQ(read(folder / "replayed.png"), read(folder / "shot.png")) << "the replay ends on the picture the session ended on";
}

// A save whose guide is over, played for a week: each morning the start button, then a tap at the
// door every two seconds, which lets the waiting guests in (with no staff they leave unserved).
// Recorded offscreen (a small picture draws quicker), replayed headless and in a window at speed.
TEST_F(ReplayCommand, AWeekOfASavedGameGivesTheSameDayChecksumsOffscreenHeadlessAndInTheWindow) {
    const fs::path start = folder / "start";
    ASSERT_EQ(pelmora("--headless --seconds 0.1", start, folder).status, 0);
    for (const auto& file : fs::directory_iterator(start)) {
        if (file.path().extension() != ".db") continue;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.path().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "UPDATE ext SET data = 'done:1;' WHERE id = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::string script = "wait 0.5\n";
    // A day's length varies a little with what happens in it: eight rounds make sure of seven days.
    for (int round = 1; round <= 8; ++round) {
        script += "tap 80 198\n"; // the start button of a 160 × 240 picture
        for (int i = 0; i < 190; ++i) script += "wait 2\ntap 46 162\n";
        script += "wait 20\n";
    }
    copyFolder(start, folder / "recorded");
    const std::string recorded = record(script, folder / "recorded", "--size 160x240");
    for (int day = 1; day <= 7; ++day)
        EXPECT_NE(recorded.find("checksum day " + std::to_string(day) + ": "), std::string::npos) << recorded;
    EXPECT_NE(read(folder / "session.rpl").find("\nstart save "), std::string::npos);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "recorded" / "save.db").c_str(), &db), SQLITE_OK);
    int guests = 0;
    sqlite3_exec(
        db, "SELECT sum(clientCount) FROM stats",
        [](void* out, int, char** cells, char**) {
            *static_cast<int*>(out) = cells[0] ? std::atoi(cells[0]) : 0;
            return 0;
        },
        &guests, nullptr);
    sqlite3_close(db);
    EXPECT_GT(guests, 20) << "the taps at the door let guests in";

    copyFolder(start, folder / "headless");
    const CommandRun headless = replay(folder / "headless", "--headless");
    EXPECT_EQ(headless.status, 0) << headless.out;
    EXPECT_EQ(headless.out, recorded);

    if (!canMakeADisplay()) GTEST_SKIP() << "no X display can be made here (xvfb-run and xauth are missing)";
    copyFolder(start, folder / "window");
    const CommandRun window = inAWindow(folder / "window", "--speed 1000");
    EXPECT_EQ(window.status, 0) << window.out;
    EXPECT_EQ(checksums(window.out), recorded) << window.out;
}

// The short session in a real window, at its own speed.
TEST_F(ReplayCommand, TheSessionReplaysInAWindowWithTheSameLines) {
    if (!canMakeADisplay()) GTEST_SKIP() << "no X display can be made here (xvfb-run and xauth are missing)";
    const std::string recorded = record("wait 0.5\ntap 320 594\nwait 0.6\ntap 320 594\nwait 1\ndrag 300 500 200 400 0.5\n"
                                        "wheel 320 480 1\nwait 1\n",
                                        folder / "recorded");
    ASSERT_NE(recorded.find("checksum end: "), std::string::npos) << recorded;
    const CommandRun run = inAWindow(folder / "window", "");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(checksums(run.out), recorded) << run.out;
}

TEST_F(ReplayCommand, AReplayFromAnotherVersionOrStartIsRefusedAndTheSaveKept) {
    record("wait 0.5\ntap 320 594\nwait 0.5\n", folder / "recorded");
    const std::string session = read(folder / "session.rpl");
    // The recorded folder holds a save now: the new game's replay does not start from it.
    const std::string save = read(folder / "recorded" / "save.db");
    const std::string versioned = session.substr(0, session.find("version ")) + "version 0.0.1" +
                                  session.substr(session.find('\n', session.find("version ")));
    const std::string fromSave = session.substr(0, session.find("start ")) + "start save 0123456789abcdef" +
                                 session.substr(session.find('\n', session.find("start ")));
    struct Case {
        std::string text;
        fs::path data;
        const char* said;
    } cases[] = {
        {versioned, folder / "fresh1", "recorded by pelmora 0.0.1 and this is pelmora "},
        {session, folder / "recorded", "starts from a new game but this data folder holds the save "},
        {fromSave, folder / "fresh2", "starts from the save 0123456789abcdef but this data folder holds a new game"},
        {"pelmora replay 1\nversion 1\n", folder / "fresh3", "is cut short"},
        {session + "12 began 0 1\n", folder / "fresh4", "nothing may follow the end line"},
        {"a shopping list\n", folder / "fresh5", "is not a pelmora replay"},
    };
    for (const Case& c : cases) {
        write(folder / "session.rpl", c.text);
        const CommandRun run = replay(c.data, "--headless");
        EXPECT_NE(run.status, 0) << c.said;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("checksum"), std::string::npos) << run.out;
    }
    EXPECT_EQ(read(folder / "recorded" / "save.db"), save);
    EXPECT_FALSE(fs::exists(folder / "fresh1" / "save.db"));
}

TEST_F(ReplayCommand, AReplayBringsItsOwnSeedLanguageAndInput) {
    for (const char* flags : {"--replay a --seed 3", "--replay a --lang zh", "--replay a --script s", "--replay a --record b",
                              "--record a --autoplay", "--replay a --screenshot x.png --frames 3", "--replay", "--record ''",
                              "--speed 2", "--replay a --headless --speed 2", "--replay a --speed 0"})
        EXPECT_EQ(pelmora(flags, folder / "data", folder).status, 2) << flags;
}

} // namespace
