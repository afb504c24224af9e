// The game killed at random moments while it writes: the save stays intact and holds every write
// that had returned.

#include "SaveFixture.h"

#include "progress/HXPoChanController.h"

#include "engine/Log.h"
#include "support/Platform.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's writing loop: for n = cash + 1, cash + 2, ...: insert stats row n, set the cash to n,
// then report n on `out`. It never returns; the parent kills it.
[[noreturn]] void writeUntilKilled(UTSaveGame& game, int out) {
    for (int n = game.selectRow("resturant", 1).intValue(0, 3) + 1;; ++n) {
        game.insertBegin("stats");
        game.insertAddKVPair("id", n);
        game.insertAddKVPair("shouru", n);
        if (game.insertCommit() != n) _exit(3);
        game.updateBegin("resturant");
        game.updateWhereId(1);
        game.updateAddKVPair("cash", n);
        if (!game.updateCommit()) _exit(4);
        if (write(out, &n, sizeof n) != sizeof n) _exit(5);
    }
}

} // namespace

TEST_F(SaveTest, KillsAtRandomMomentsLoseNoWriteThatReturned) {
    PELMORA_NEEDS_PROCESSES();
    // A save whose cash counts the writes: 0 at the start, stats rows 1..cash behind it.
    save = launch();
    ASSERT_TRUE(save->execSql("UPDATE resturant SET cash=0 WHERE id=1"));
    save.reset();

    std::mt19937 random(20160618);
    std::uniform_int_distribution<int> pauseMicros(0, 20000);
    int reportedTotal = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            auto game = launch();
            writeUntilKilled(*game, reports[1]);
        }
        close(reports[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);
        int reported = reportedTotal;
        for (int n; read(reports[0], &n, sizeof n) == sizeof n;) reported = n;
        close(reports[0]);

        save = launch();
        ASSERT_EQ(save->newGames, 0) << "the save was lost";
        EXPECT_EQ(save->takeStartupNotice(), "") << "the save was judged damaged";
        EXPECT_EQ(save->query("PRAGMA integrity_check").text(0, 0), "ok");
        const int cash = save->selectRow("resturant", 1).intValue(0, 3);
        const UTSaveTable stats = save->query("SELECT count(*), max(id), min(id) FROM stats");
        const int rows = stats.intValue(0, 0), highest = stats.intValue(0, 1);
        // Every reported write is there; at most the one in flight got half-way (its insert alone).
        EXPECT_GE(cash, reported);
        EXPECT_LE(cash, reported + 1);
        EXPECT_TRUE(highest == cash || highest == cash + 1) << "cash " << cash << ", last row " << highest;
        EXPECT_EQ(rows, highest);
        if (rows > 0) {
            EXPECT_EQ(stats.intValue(0, 2), 1);
        }
        // The next round goes on from the cash; a row of a write cut off before its cash is removed.
        if (highest > cash) {
            ASSERT_TRUE(save->deleteRow("stats", highest));
        }
        reportedTotal = cash;
        save.reset();
    }
    EXPECT_GT(reportedTotal, 30) << "the writer hardly wrote: the rounds tested little";
}

namespace {

// True when the file is a database that passes SQLite's integrity check.
bool intact(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* check = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
         sqlite3_step(check) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_close(db);
    return ok;
}

} // namespace

TEST_F(SaveTest, KillsDuringTheMorningBackupLeaveNoTemporaryAndNoBrokenFile) {
    PELMORA_NEEDS_PROCESSES();
    save = launch();
    save.reset();
    std::mt19937 random(20160503);
    std::uniform_int_distribution<int> pauseMicros(0, 30000);
    int day = 1;
    int cutShort = 0; // rounds whose kill fell inside a backup
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Morning after morning: the new day is saved, then its backup is taken and the old pruned.
            auto game = launch();
            for (int next = day;; ++next) {
                game->updateBegin("day");
                game->updateWhereId(1);
                game->updateAddKVPair("day", next);
                if (!game->updateCommit()) _exit(4);
                HXPoChanController::backupSave(next);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            cutShort += entry.path().extension() == ".tmp";

        pel::setLogQuiet(true); // the start says what it removed
        save = launch();
        pel::setLogQuiet(false);
        EXPECT_EQ(save->takeStartupNotice(), "");
        day = save->selectRow("day", 1).intValue(0, "day") + 1;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " was left behind";
            if (name.rfind("save", 0) == 0 && entry.path().extension() == ".db")
                EXPECT_TRUE(intact(entry.path())) << name;
        }
        save.reset();
    }
    EXPECT_GT(cutShort, 0) << "no kill fell inside a backup: the rounds tested little";
    EXPECT_GT(day, 10) << "the writer hardly wrote: the rounds tested little";
}
