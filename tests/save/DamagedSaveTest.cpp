#include "SaveFixture.h"

#include "progress/HXPoChanController.h"

#include "engine/Log.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    HXPoChanController* backups = HXPoChanController::getInstance();
    setCash(*save, 300);
    ASSERT_TRUE(backups->backupSave(3));
    setCash(*save, 400);
    ASSERT_TRUE(backups->backupSave(4));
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
    EXPECT_FALSE(HXPoChanController::getInstance()->backupSave(1)); // no backup of a game in memory
    EXPECT_FALSE(fs::exists(path("save1.db")));
    EXPECT_EQ(readFile(path("save.db/keep.txt")), "mine");
    EXPECT_TRUE(filesStartingWith(dir.path(), "save.db.damaged-").empty());
}
