// The game as a player starts it, over data folders given relative or absolute, damaged, read-only:
// the player's progress is what comes back, and nothing the game cannot keep is written.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the game from `workDir` with `args`; standard error comes with the output.
pel::test::CommandRun play(const fs::path& workDir, const std::string& args, const std::string& prefix = "") {
    // The shell changes into workDir first, so a relative --data-dir is resolved there. env -u
    // drops folder settings inherited from the tester's shell, leaving the flags to decide. A
    // prefix such as setpriv becomes the command env starts, and it in turn starts the game.
    return pel::test::runCommand("cd '" + workDir.string() + "' && env -u PELMORA_DATA_DIR -u PELMORA_RES_DIR " +
                                 prefix + " '" PELMORA_BUILD_DIR "/pelmora' --lang en " + args + " 2>&1");
}

// Changes a save between two runs of the game. The ASSERT inside leaves only this helper: after a
// failed open the calling test still goes on, with the failure recorded.
void execute(const fs::path& save, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The first column of the query's first row, or -1 when the file can't be opened or the query
// fails. An SQL NULL, such as min(id) over an empty table, reads as 0.
int count(const fs::path& save, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    int n = -1;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        n = sqlite3_column_int(statement, 0);
    // The statement goes before the connection, since sqlite3_close refuses while one is
    // outstanding. Both calls accept null, and a connection whose open failed still has to be
    // closed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return n;
}

// Permissions do not hold for root: the game then runs as nobody. The command prefix that does so
// ("" when not root), or nothing when it cannot be done here.
std::optional<std::string> asOrdinaryUser() {
    if (geteuid() != 0) return std::string();
    if (!fs::exists("/usr/bin/setpriv")) return std::nullopt;
    return std::string("setpriv --reuid=65534 --regid=65534 --clear-groups");
}

// The data folder and its files given to the user the prefix runs the game as.
bool handOver(const std::string& prefix, const fs::path& data) {
    // An empty prefix means the game runs as the same user who made the files, so nothing changes
    // hands.
    if (prefix.empty()) return true;
    bool given = ::chown(data.c_str(), 65534, 65534) == 0;
    // The chown stands left of the && so that it is tried on every entry even after one has
    // failed. Only the folder's direct entries are handed over, not those of subfolders.
    for (const auto& entry : fs::directory_iterator(data)) given = ::chown(entry.path().c_str(), 65534, 65534) == 0 && given;
    return given;
}

// The first line the automatic player printed, "day D: ...".
std::string firstDayLine(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("day ", 0) == 0) return line.substr(0, line.find(':'));
    // The whole output stands in for the missing day, so a failed comparison shows what the game
    // said.
    return "(no day line in: " + output + ")";
}

// Every file of a folder with the size and a digest of its bytes.
std::map<std::string, std::pair<std::size_t, std::size_t>> contentsOf(const fs::path& folder) {
    // Keyed by file name, so two readings compare equal whatever order the folder is listed in,
    // while an added, removed or altered file makes them differ. Permissions and times are not
    // compared.
    std::map<std::string, std::pair<std::size_t, std::size_t>> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        files[entry.path().filename().string()] = {bytes.size(), std::hash<std::string>()(bytes)};
    }
    return files;
}

// The data folder as the flag names it, relative to the work folder or absolute.
struct Folder {
    const char* how;
    bool relative;
    // Both forms name the same folder, because play() starts the game inside the work folder.
    std::string flag(const fs::path& work) const { return relative ? "rel" : (work / "rel").string(); }
};
const Folder kFolders[] = {{"relative", true}, {"absolute", false}};

TEST(DataFolder, ABankruptcyRewindsAWeekWhetherTheFolderIsGivenRelativeOrAbsolute) {
    for (const Folder& folder : kFolders) {
        SCOPED_TRACE(folder.how);
        pel::test::TempDir work;
        const std::string flags = "--autoplay --seed 3 --data-dir '" + folder.flag(work.path()) + "'";
        pel::test::CommandRun run = play(work.path(), flags + " --days 10");
        ASSERT_EQ(run.status, 0) << run.out;
        // The game made this folder itself, and must have given it to its owner alone (mode 0700).
        EXPECT_EQ(fs::status(work / "rel").permissions() & fs::perms::all, fs::perms::owner_all);
        // Ten days played leave the save on the morning of day 11. With the cash cut to 10 the
        // next run goes bankrupt there, and 11 - 7 gives the day 4 expected below.
        execute(work / "rel" / "save.db", "UPDATE resturant SET cash=10");
        run = play(work.path(), flags + " --days 1");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(firstDayLine(run.out), "day 4"); // the morning of day 11 went bankrupt: back to day 4
    }
}

TEST(DataFolder, ADamagedSaveRestoresTheNewestBackupBesideItWhetherRelativeOrAbsolute) {
    for (const Folder& folder : kFolders) {
        SCOPED_TRACE(folder.how);
        pel::test::TempDir work;
        const std::string flags = "--autoplay --seed 3 --data-dir '" + folder.flag(work.path()) + "'";
        ASSERT_EQ(play(work.path(), flags + " --days 30").status, 0);
        // Thirty days end on the morning of day 31, whose backup the damaged save must be replaced
        // from.
        ASSERT_TRUE(fs::exists(work / "rel" / "save31.db"));
        std::string noise(8192, '\0');
        // The noise is the same in every run. Byte 0 is 0 and byte 1 is 239, so the file lacks the
        // text every SQLite database begins with.
        for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 11);
        // The temporary stream closes at the end of this statement, so the noise is in the file
        // before the game starts.
        std::ofstream(work / "rel" / "save.db", std::ios::binary | std::ios::trunc) << noise;
        const pel::test::CommandRun run = play(work.path(), flags + " --days 1");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(firstDayLine(run.out), "day 31");
        EXPECT_NE(run.out.find("the most recent backup has been restored"), std::string::npos) << run.out;
    }
}

TEST(DataFolder, AReadOnlyFolderOrSaveContinuesThePlayersGameAndChangesNothing) {
    const std::optional<std::string> prefix = asOrdinaryUser();
    if (!prefix) GTEST_SKIP() << "running as root without setpriv";
    const struct { const char* what; bool folderReadOnly; } cases[] = {{"read-only folder", true}, {"read-only save", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pel::test::TempDir work;
        const fs::path data = work / "rel";
        ASSERT_EQ(play(work.path(), "--autoplay --seed 3 --days 10 --data-dir rel").status, 0);
        // The other user must be able to pass through the work folder to reach the data folder
        // inside it.
        fs::permissions(work.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        ASSERT_TRUE(handOver(*prefix, data));
        // A read-only folder keeps its execute bit, without which the files in it could not be
        // opened. In the other case only save.db loses its write permission: the folder still
        // accepts new files, and the comparison below would show one.
        fs::permissions(c.folderReadOnly ? data : data / "save.db",
                        c.folderReadOnly ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read);
        // Taken after the hand-over and just before the run, so any difference comes from the
        // game.
        const auto before = contentsOf(data);

        const pel::test::CommandRun run = play(work.path(), "--autoplay --seed 4 --days 1 --data-dir rel", *prefix);
        EXPECT_EQ(run.status, 0) << run.out;
        // Ten days were played before, so day 11 shows the player's game going on; a new game
        // would begin at day 1.
        EXPECT_EQ(firstDayLine(run.out), "day 11");
        EXPECT_NE(run.out.find("progress will not be kept"), std::string::npos) << run.out;
        EXPECT_EQ(contentsOf(data), before);
        // Files can be deleted from the folder only once it is writable again.
        fs::permissions(data, fs::perms::owner_all);
        fs::permissions(data / "save.db", fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST(DataFolder, LaunchesWithoutASeedDrawDifferentlyAndASeedReplays) {
    pel::test::TempDir work;
    std::string out[4];
    for (int i = 0; i < 4; ++i) {
        // Runs 0 and 1 get no seed, runs 2 and 3 the same one. Each has its own data folder, so
        // none continues another's game.
        const std::string seed = i < 2 ? "" : " --seed 5";
        const pel::test::CommandRun run =
            play(work.path(), "--autoplay --days 2 --data-dir run" + std::to_string(i) + seed);
        ASSERT_EQ(run.status, 0) << run.out;
        out[i] = run.out;
    }
    EXPECT_NE(out[0], out[1]); // prices, names and looks are drawn afresh at every launch
    EXPECT_EQ(out[2], out[3]);
}

TEST(DataFolder, ALongRunKeepsTheStatisticsToTheirWeek) {
    pel::test::TempDir work;
    ASSERT_EQ(play(work.path(), "--autoplay --seed 3 --days 30 --data-dir rel").status, 0);
    for (const char* file : {"save.db", "save31.db"}) {
        // The save stands on day 31, so ids 24 to 31 may remain, eight rows at most. A failed read
        // gives -1, which passes here but fails the lower bound on the next line.
        EXPECT_LE(count(work / "rel" / file, "SELECT count(*) FROM stats"), 8) << file;
        EXPECT_GE(count(work / "rel" / file, "SELECT min(id) FROM stats"), 31 - 7) << file;
    }
}


TEST(DataFolder, ARelativeContentFolderDrawsTheSamePictureAsAnAbsoluteOne) {
    pel::test::TempDir work;
    const fs::path build(PELMORA_BUILD_DIR);
    const std::string frames = " --seed 1 --frames 3 --screenshot '";
    // The two runs swap roles: this one has relative content and an absolute data folder, the next
    // the reverse. Separate data folders and one seed leave the content path as the difference
    // under test.
    const pel::test::CommandRun relative = pel::test::runCommand(
        "cd '" + build.string() + "' && env -u PELMORA_DATA_DIR PELMORA_RES_DIR=res ./pelmora --data-dir '" +
        (work / "a").string() + "'" + frames + (work / "relative.png").string() + "' 2>&1");
    const pel::test::CommandRun absolute = pel::test::runCommand(
        "cd '" + work.str() + "' && env -u PELMORA_DATA_DIR PELMORA_RES_DIR='" + (build / "res").string() + "' '" +
        (build / "pelmora").string() + "' --data-dir b" + frames + (work / "absolute.png").string() + "' 2>&1");
    ASSERT_EQ(relative.status, 0) << relative.out;
    ASSERT_EQ(absolute.status, 0) << absolute.out;
    EXPECT_EQ(relative.out.find("sprite"), std::string::npos) << relative.out; // no sheet or frame missing
    const auto picture = [&work](const char* name) {
        std::ifstream in(work / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Two missing pictures would both read as empty and compare equal.
    EXPECT_FALSE(picture("absolute.png").empty());
    EXPECT_TRUE(picture("relative.png") == picture("absolute.png")) << "the pictures differ";
}

TEST(DataFolder, ASaveThePlayerCannotReadBesideBackupsBringsBackTheNewest) {
    const std::optional<std::string> prefix = asOrdinaryUser();
    if (!prefix) GTEST_SKIP() << "running as root without setpriv";
    pel::test::TempDir work;
    const fs::path data = work / "rel";
    ASSERT_EQ(play(work.path(), "--autoplay --seed 3 --days 3 --data-dir rel").status, 0);
    fs::permissions(work.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ASSERT_TRUE(handOver(*prefix, data));
    // Only the save is closed to the player; the folder stays writable, so the game can move the
    // file aside and put the backup in its place.
    fs::permissions(data / "save.db", fs::perms::none);

    const pel::test::CommandRun run = play(work.path(), "--autoplay --seed 4 --days 1 --data-dir rel", *prefix);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("the most recent backup has been restored"), std::string::npos) << run.out;
    EXPECT_EQ(firstDayLine(run.out), "day 4"); // the morning of day 4, as its backup holds it
    // Each matching name adds 1. Exactly one is expected: the unreadable save is kept under a new
    // name, not thrown away.
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(data))
        keptAside += entry.path().filename().string().rfind("save.db.damaged-", 0) == 0;
    EXPECT_EQ(keptAside, 1);
}

} // namespace
