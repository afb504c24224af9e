#include "SaveFixture.h"

#include "progress/HXPoChanController.h"

#include "engine/Log.h"

#include "support/Platform.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#if !defined(__EMSCRIPTEN__)
#include <sys/mount.h>
#endif

namespace fs = std::filesystem;

namespace {

const std::string kGarbage = "this is a shopping list, not a database\n";

void writeFile(const std::string& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string readFile(const fs::path& file) {
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// The files beside the save whose names begin with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

void setCash(UTSaveGame& save, int cash) {
    save.updateBegin("resturant");
    save.updateWhereId(1);
    save.updateAddKVPair("cash", cash);
    ASSERT_TRUE(save.updateCommit());
}

} // namespace

class DamagedSaveTest : public SaveTest {
protected:
    void SetUp() override { pel::setLogQuiet(true); }
    void TearDown() override { pel::setLogQuiet(false); }
};

TEST_F(DamagedSaveTest, AGarbageSaveIsKeptAsideAndANewGameStartsWithANotice) {
    writeFile(path("save.db"), kGarbage);
    writeFile(path("save.db-wal"), "stale log");
    save = launch();

    EXPECT_EQ(save->newGames, 1);
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, 3), 2000);
    EXPECT_EQ(save->takeStartupNotice(), UTSaveGame::kNoticeNewGame);
    EXPECT_EQ(save->takeStartupNotice(), "");

    std::vector<fs::path> kept = filesStartingWith(dir.path(), "save.db.damaged-");
    ASSERT_EQ(kept.size(), 2u);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(readFile(kept[0]), kGarbage);
    EXPECT_EQ(readFile(kept[1]), "stale log");
    EXPECT_EQ(kept[1].string(), kept[0].string() + "-wal");
}

TEST_F(DamagedSaveTest, ADamagedSaveIsReplacedByTheNewestGoodBackup) {
    save = launch();
    setCash(*save, 300);
    ASSERT_TRUE(HXPoChanController::backupSave(3));
    setCash(*save, 400);
    ASSERT_TRUE(HXPoChanController::backupSave(4));
    save.reset();

    // Backup 4 is the newest but damaged too; backup 5 is older than both (left from a rewind).
    writeFile(path("save5.db"), kGarbage);
    auto now = fs::file_time_type::clock::now();
    fs::last_write_time(path("save5.db"), now - std::chrono::hours(3));
    fs::last_write_time(path("save3.db"), now - std::chrono::hours(2));
    fs::last_write_time(path("save4.db"), now - std::chrono::hours(1));
    std::string truncated = readFile(path("save4.db"));
    truncated.resize(truncated.size() / 2 + 17);
    writeFile(path("save4.db"), truncated);
    // The live save's tables overwritten: a header and schema that still say database, pages that do not.
    std::string live = readFile(path("save.db"));
    live.replace(4096, live.size() - 4096, std::string(live.size() - 4096, '\x5a'));
    writeFile(path("save.db"), live);

    save = launch();
    EXPECT_EQ(save->takeStartupNotice(), UTSaveGame::kNoticeRestored);
    EXPECT_EQ(save->newGames, 0);
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, 3), 300);
    std::vector<fs::path> kept = filesStartingWith(dir.path(), "save.db.damaged-");
    ASSERT_FALSE(kept.empty());
    std::sort(kept.begin(), kept.end()); // the damaged file, then its log files
    EXPECT_EQ(readFile(kept[0]), live);
    EXPECT_EQ(readFile(path("save5.db")), kGarbage); // backups are never removed by the recovery
}

TEST_F(DamagedSaveTest, ASaveThatCannotBeOpenedIsLeftAloneAndTheGameStillRuns) {
    // Something the save store cannot open at all: the file is not damaged, only out of reach.
    fs::create_directory(path("save.db"));
    writeFile(path("save.db/keep.txt"), "mine");
    save = launch();

    EXPECT_EQ(save->takeStartupNotice(), UTSaveGame::kNoticeUnsaved);
    EXPECT_EQ(save->newGames, 1);
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, 3), 2000);
    setCash(*save, 10);
    EXPECT_FALSE(HXPoChanController::backupSave(1)); // no backup of a game in memory
    EXPECT_FALSE(fs::exists(path("save1.db")));
    EXPECT_EQ(readFile(path("save.db/keep.txt")), "mine");
    EXPECT_TRUE(filesStartingWith(dir.path(), "save.db.damaged-").empty());
}

namespace {

// The day row as the day start writes it: the day and the moment it began.
void setDay(UTSaveGame& save, int day, long written) {
    save.updateBegin("day");
    save.updateWhereId(1);
    save.updateAddKVPair("day", day);
    save.updateAddKVPair("realTimestamp", written);
    ASSERT_TRUE(save.updateCommit());
}

void removeEverythingIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

} // namespace

TEST_F(DamagedSaveTest, ASaveTheGameCannotPlayIsKeptAsideAndTheNewestBackupRestored) {
    const struct {
        const char* what;
        const char* change;
        const char* keptAs;
        const char* notice;
    } cases[] = {
        {"a later version", "UPDATE info SET version='20991231'", "save.db.unknown-version-",
         UTSaveGame::kNoticeVersionRestored},
        {"the version and a blank", "UPDATE info SET version='20160618 '", "save.db.unknown-version-",
         UTSaveGame::kNoticeVersionRestored},
        {"no version stamp", "DELETE FROM info", "save.db.damaged-", UTSaveGame::kNoticeRestored},
        {"no restaurant row", "DELETE FROM resturant", "save.db.damaged-", UTSaveGame::kNoticeRestored},
        {"no cash column", "ALTER TABLE resturant DROP COLUMN cash", "save.db.damaged-", UTSaveGame::kNoticeRestored},
        {"no day table", "DROP TABLE day", "save.db.damaged-", UTSaveGame::kNoticeRestored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        save.reset();
        removeEverythingIn(dir.path());
        save = launch();
        setCash(*save, 300);
        ASSERT_TRUE(HXPoChanController::backupSave(3));
        setCash(*save, 999);
        ASSERT_TRUE(save->execSql(c.change));
        save.reset();
        const std::string unusable = readFile(path("save.db"));

        save = launch();
        EXPECT_EQ(save->takeStartupNotice(), c.notice);
        EXPECT_EQ(save->newGames, 0);
        EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 300);
        std::vector<fs::path> kept = filesStartingWith(dir.path(), c.keptAs);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), unusable); // kept as it was, never replaced silently
    }
}

TEST_F(DamagedSaveTest, TheBackupRestoredIsTheOneWhoseOwnDayRowWasWrittenLast) {
    save = launch();
    // Day 50 is a future abandoned by a rewind (written first); days 35 and 42 were played after it.
    const struct { int day; long written; } days[] = {{50, 1000}, {35, 2000}, {42, 3000}};
    for (const auto& d : days) {
        setDay(*save, d.day, d.written);
        setCash(*save, d.day * 10);
        ASSERT_TRUE(HXPoChanController::backupSave(d.day));
    }
    save.reset();
    // Copied to another disk without their times: the best backup now looks the oldest.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(path("save42.db"), now - std::chrono::hours(5));
    fs::last_write_time(path("save35.db"), now - std::chrono::hours(1));
    writeFile(path("save.db"), kGarbage);

    save = launch();
    EXPECT_EQ(save->takeStartupNotice(), UTSaveGame::kNoticeRestored);
    EXPECT_EQ(save->selectRow("day", 1).intValue(0, "day"), 42);
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 420);
}

namespace {

// A save that counts how often it told the player that progress is not being kept.
class CountingSave : public StarterSave {
public:
    int told = 0;

protected:
    void onProgressNotKept() override { ++told; }
};

} // namespace

// A small disk of its own for the save folder, while the test runs (it needs the right to mount).
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& folder) : folder_(folder) {
#if !defined(__EMSCRIPTEN__)
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m,mode=0700") == 0;
#endif
    }
    ~SmallDisk() {
#if !defined(__EMSCRIPTEN__)
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
#endif
    }
    bool mounted() const { return mounted_; }
    // Takes every byte the disk has left.
    void fill() {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    void free() { fs::remove(folder_ / "filler"); }

private:
    fs::path folder_;
    bool mounted_ = false;
};

TEST_F(DamagedSaveTest, AFullDiskKeepsTheSessionInMemoryAndSavesItWhenRoomReturns) {
    SmallDisk disk(dir.path());
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small disk here";
    auto game = std::make_unique<CountingSave>();
    game->init();
    EXPECT_EQ(game->takeStartupNotice(), "");
    ASSERT_TRUE(game->keepsProgress());

    disk.fill();
    const std::string longName(3000, 'x');
    std::vector<int> ids;
    for (int i = 0; i < 20; ++i) {
        game->insertBegin("employee");
        game->insertAddKVPair("name", longName + std::to_string(i));
        ids.push_back(game->insertCommit());
        EXPECT_GT(ids.back(), 0) << "write " << i << " was lost";
    }
    setCash(*game, 777);
    EXPECT_EQ(game->told, 1);
    EXPECT_FALSE(game->keepsProgress());
    EXPECT_FALSE(game->finishSession()) << "nothing of this can be on the full disk";

    // Room again: the whole session reaches the file, and the save is written there as before.
    disk.free();
    EXPECT_TRUE(game->finishSession());
    EXPECT_TRUE(game->keepsProgress());
    setCash(*game, 778);
    game.reset();
    save = launch();
    EXPECT_EQ(save->takeStartupNotice(), "");
    EXPECT_EQ(save->newGames, 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(save->selectRow("employee", ids[i]).text(0, "name"), longName + std::to_string(i));
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 778);
    // The log beside the save is emptied at the checkpoint of the day's end.
    save->checkpoint();
    EXPECT_EQ(fs::file_size(path("save.db-wal")), 0u);
    save.reset();
}

TEST_F(DamagedSaveTest, ASecondCopyOnTheSameFolderPlaysTheSaveInMemoryAndWritesNothing) {
    PELMORA_NEEDS_FILE_LOCKS();
    save = launch();
    setCash(*save, 1234);
    writeFile(path("save9.db.tmp"), "the first copy's backup, still being written");

    auto second = std::make_unique<StarterSave>();
    second->init();
    EXPECT_EQ(second->takeStartupNotice(), UTSaveGame::kNoticeNotKept);
    EXPECT_FALSE(second->keepsProgress());
    EXPECT_EQ(second->newGames, 0);
    EXPECT_EQ(second->selectRow("resturant", 1).intValue(0, "cash"), 1234); // the player's game
    setCash(*second, 5);
    EXPECT_EQ(second->selectRow("resturant", 1).intValue(0, "cash"), 5);
    EXPECT_FALSE(second->writeBackup(path("save10.db")));
    second.reset();

    EXPECT_EQ(readFile(path("save9.db.tmp")), "the first copy's backup, still being written");
    EXPECT_FALSE(fs::exists(path("save10.db")));
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 1234);
    setCash(*save, 1235);
    save = launch(); // the first copy ended: the next one holds the folder and the file again
    EXPECT_TRUE(save->keepsProgress());
    EXPECT_EQ(save->takeStartupNotice(), "");
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 1235);
}
