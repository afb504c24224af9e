// A save the game cannot use beside good backups: whatever stands where save.db should be, the
// newest backup comes back with a notice, and a kill at any moment of that never starts a new game.

#include "SaveFixture.h"

#include "progress/HXPoChanController.h"

#include "engine/Log.h"
#include "support/Platform.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void writeFile(const std::string& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

void setCash(UTSaveGame& save, int cash) {
    save.updateBegin("resturant");
    save.updateWhereId(1);
    save.updateAddKVPair("cash", cash);
    ASSERT_TRUE(save.updateCommit());
}

// What may stand in place of the save.
struct Unusable {
    const char* what;
    void (*make)(const std::string& save);
    const char* notice;
    bool keptAside;
};

const Unusable kUnusable[] = {
    {"missing", [](const std::string& save) { fs::remove(save); }, UTSaveGame::kNoticeMissingRestored, false},
    {"empty", [](const std::string& save) { writeFile(save, ""); }, UTSaveGame::kNoticeMissingRestored, true},
    {"a database without tables",
     [](const std::string& save) {
         fs::remove(save);
         sqlite3* db = nullptr;
         sqlite3_open(save.c_str(), &db);
         sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     UTSaveGame::kNoticeMissingRestored, true},
    {"a bad header", [](const std::string& save) { writeFile(save, "SQLite format 2\nnot quite"); },
     UTSaveGame::kNoticeRestored, true},
    {"a folder",
     [](const std::string& save) {
         fs::remove(save);
         fs::create_directory(save);
         writeFile(save + "/keep.txt", "mine");
     },
     UTSaveGame::kNoticeRestored, true},
};

class RecoveryTest : public SaveTest {
protected:
    void SetUp() override { pel::setLogQuiet(true); }
    void TearDown() override {
        UTSaveGame::recoveryStepHook = nullptr;
        pel::setLogQuiet(false);
    }

    // A game at cash 300 with its backup of day 3, then played on to cash 999 without a backup.
    void playWithBackup() {
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
        save = launch();
        setCash(*save, 300);
        ASSERT_TRUE(HXPoChanController::backupSave(3));
        setCash(*save, 999);
        save.reset();
    }
    int keptAside() const {
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            kept += entry.path().filename().string().rfind("save.db.damaged-", 0) == 0 &&
                    entry.path().extension() != ".db-wal";
        return kept;
    }
};

TEST_F(RecoveryTest, AnUnusableSaveBesideBackupsBringsBackTheNewestWithANotice) {
    for (const Unusable& c : kUnusable) {
        SCOPED_TRACE(c.what);
        playWithBackup();
        c.make(path("save.db"));
        save = launch();
        EXPECT_EQ(save->newGames, 0);
        EXPECT_EQ(save->takeStartupNotice(), c.notice);
        EXPECT_TRUE(save->keepsProgress());
        EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 300);
        EXPECT_EQ(keptAside(), c.keptAside ? 1 : 0);
        if (std::string(c.what) == "a folder") {
            EXPECT_TRUE(fs::exists(path("save.db")) && fs::is_regular_file(path("save.db")));
        }
        // The restored save is the game's own again: the next start finds nothing to say.
        save = launch();
        EXPECT_EQ(save->takeStartupNotice(), "");
        EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 300);
    }
}

TEST_F(RecoveryTest, WithoutABackupAMissingSaveIsANewGameAndAGivenUpOneStaysGivenUp) {
    save = launch();
    EXPECT_EQ(save->newGames, 1);
    EXPECT_EQ(save->takeStartupNotice(), "");
    // A new game chosen after a bankruptcy is not replaced by an older backup.
    setCash(*save, 300);
    ASSERT_TRUE(HXPoChanController::backupSave(3));
    ASSERT_TRUE(save->discardSave());
    save->checkSaveData();
    EXPECT_EQ(save->newGames, 2);
    EXPECT_EQ(save->takeStartupNotice(), "");
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 2000);
}

namespace {

int stepToKillAt = 0; // the child dies at this step of the recovery (counted from 1)
int stepsSeen = 0;
std::chrono::microseconds stepPause{0};

void killAtStep(const char*) {
    if (++stepsSeen == stepToKillAt) raise(SIGKILL);
}

void pauseAtStep(const char*) { std::this_thread::sleep_for(stepPause); }

} // namespace

TEST_F(RecoveryTest, KillsDuringTheRecoveryNeverStartANewGame) {
    PELMORA_NEEDS_PROCESSES();
    // Killed at each step in turn, then at random moments while each step takes a little while.
    const int steps = 3;
    std::mt19937 random(20160618);
    std::uniform_int_distribution<int> pauseMicros(0, 9000);
    int rounds = 0, killedInside = 0;
    for (const Unusable& c : kUnusable) {
        for (int round = 0; round < steps + 6; ++round, ++rounds) {
            SCOPED_TRACE(testing::Message() << c.what << ", round " << round);
            playWithBackup();
            c.make(path("save.db"));
            const bool atStep = round < steps;
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                stepsSeen = 0;
                stepToKillAt = round + 1;
                stepPause = std::chrono::microseconds(3000);
                UTSaveGame::recoveryStepHook = atStep ? killAtStep : pauseAtStep;
                launch();
                _exit(0);
            }
            if (!atStep) std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
            if (!atStep) kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            killedInside += WIFSIGNALED(status);

            save = launch();
            EXPECT_EQ(save->newGames, 0) << "the backup was lost";
            EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 300);
            EXPECT_EQ(save->query("PRAGMA integrity_check").text(0, 0), "ok");
            save.reset();
        }
    }
    EXPECT_GT(killedInside, rounds / 2) << "the kills hardly fell inside the recovery";
}

} // namespace
