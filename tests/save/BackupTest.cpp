/*
 * Checks the daily backups of the save: which days stay on disk, what a start clears away, who may
 * read the files, and how a backup replaces the live save. The cash in row 1 of the resturant
 * table marks each state, so a test can tell which copy it is reading. backupSave is given only a
 * day, so each test launches a game before calling it.
 */
#include "SaveFixture.h"

#include "progress/HXPoChanController.h"
#include "support/Platform.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void setCash(UTSaveGame& save, int cash) {
    save.updateBegin("resturant");
    save.updateWhereId(1);
    save.updateAddKVPair("cash", cash);
    ASSERT_TRUE(save.updateCommit());
}

// Columns are counted from 0, so a column added before cash in the table would shift this index.
int cashOf(UTSaveGame& save) { return save.selectRow("resturant", 1).intValue(0, 3); }

// Looks no further than day 20, the last one used below; a test with later days needs a higher
// limit.
std::vector<int> daysOnDisk(const UTSaveGame& save) {
    std::vector<int> days;
    for (int day = 0; day <= 20; ++day)
        if (save.backups().exists(day)) days.push_back(day);
    return days;
}

} // namespace

TEST_F(SaveTest, DailyBackupsKeepTheLastEightDays) {
    save = launch();
    for (int day = 1; day <= 9; ++day) ASSERT_TRUE(HXPoChanController::backupSave(day));
    EXPECT_EQ(daysOnDisk(*save), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_TRUE(HXPoChanController::backupSave(10));
    EXPECT_EQ(daysOnDisk(*save), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));

    // Pruning stops at the first missing backup.
    fs::remove(save->backups().pathFor(3));
    ASSERT_TRUE(HXPoChanController::backupSave(11));
    EXPECT_EQ(daysOnDisk(*save), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    // A day without a backup (12) still prunes from day - 8 down.
    ASSERT_TRUE(HXPoChanController::backupSave(13));
    // 13 - 8 = 5, so backups 5 and 4 go, and the missing 3 ends the pruning.
    EXPECT_EQ(daysOnDisk(*save), (std::vector<int>{6, 7, 8, 9, 10, 11, 13}));
    // The gap a failed backup leaves (12) does not keep the older ones once they are out of the week.
    for (int day = 14; day <= 20; ++day) ASSERT_TRUE(HXPoChanController::backupSave(day));
    // Days 14 to 19 remove backups 6 to 11 one at a time, before day 20 comes to the missing 12.
    EXPECT_EQ(daysOnDisk(*save), (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20}));
}

TEST_F(SaveTest, WhatABackupCutShortLeftIsRemovedAtTheNextStart) {
    save = launch();
    save.reset();
    const std::vector<std::string> stale = {"save4.db.tmp", "save4.db.tmp-journal", ".save.db.tmp-Xy12Ab"};
    // These names only resemble leftovers. The last one begins like a temporary file, so a cleanup
    // that matched by prefix alone would delete it.
    const std::vector<std::string> kept = {"save4.db", "save.db.damaged-20260101-000000", "save4.db.tmp.notes"};
    for (const auto& name : stale) std::ofstream(path(name)) << "half";
    for (const auto& name : kept) std::ofstream(path(name)) << "mine";
    pel::setLogQuiet(true);
    save = launch();
    pel::setLogQuiet(false);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(path(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(path(name))) << name;
}

TEST_F(SaveTest, TheSaveItsBackupsAndARestoredBackupAreThePlayersAlone) {
    save = launch();
    ASSERT_TRUE(HXPoChanController::backupSave(1));
    save.reset();
    std::ofstream(path("save.db"), std::ios::trunc) << "damaged beyond reading";
    pel::setLogQuiet(true);
    save = launch(); // keeps the damaged file aside and restores backup 1 in its place
    pel::setLogQuiet(false);
    ASSERT_EQ(save->takeStartupNotice(), UTSaveGame::kNoticeRestored);
    for (const char* name : {"save.db", "save.db-wal", "save1.db"}) {
        ASSERT_TRUE(fs::exists(path(name))) << name;
        // The mask leaves out the set-id and sticky bits. The log is checked while the save is
        // open, because SQLite normally deletes it when the last connection closes.
        EXPECT_EQ(fs::status(path(name)).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
}

TEST_F(SaveTest, ABackupIsAWholeDatabaseOnItsOwn) {
    save = launch();
    setCash(*save, 4321); // still only in the live save's log file
    ASSERT_TRUE(fs::exists(path("save.db-wal")));
    ASSERT_TRUE(HXPoChanController::backupSave(2));
    EXPECT_FALSE(fs::exists(path("save2.db-wal")));
    EXPECT_FALSE(fs::exists(path("save2.db.tmp")));

    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path("save2.db").c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT cash FROM resturant WHERE id=1", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 4321);
    sqlite3_finalize(read);
    ASSERT_EQ(sqlite3_prepare_v2(copy, "PRAGMA journal_mode", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    // WAL mode is recorded in the database file itself, so a copy still set to it would want side
    // files when opened. The text belongs to the statement and must be read before
    // sqlite3_finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "delete");
    sqlite3_finalize(read);
    sqlite3_close(copy);
}

TEST_F(SaveTest, RestoringABackupTurnsTheSaveBackEvenAfterAKill) {
    PELMORA_NEEDS_PROCESSES();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto game = launch();
        if (!HXPoChanController::backupSave(1)) _exit(1);
        game->updateBegin("resturant");
        game->updateWhereId(1);
        game->updateAddKVPair("cash", 555);
        if (!game->updateCommit()) _exit(1);
        // SIGKILL runs no destructors, so the database is not closed and its log is not merged
        // into save.db. An earlier failure leaves through _exit instead, which the parent's
        // WIFSIGNALED check catches.
        raise(SIGKILL); // leaves the write in save.db-wal
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(path("save.db-wal")));

    save = launch();
    // The killed game's write is recovered from the log first. If that log still applied after the
    // restore, 555 would come back in place of the backup's 2000.
    ASSERT_EQ(cashOf(*save), 555);
    ASSERT_TRUE(save->restoreBackup(1));
    EXPECT_TRUE(save->isOpen());
    EXPECT_EQ(cashOf(*save), 2000);
    setCash(*save, 600); // the reopened save takes writes as before
    save = launch();
    EXPECT_EQ(save->newGames, 0);
    EXPECT_EQ(cashOf(*save), 600);
}

TEST_F(SaveTest, ARestoreWithoutAGoodBackupLeavesTheSaveAsItWas) {
    save = launch();
    setCash(*save, 777);
    pel::setLogQuiet(true);
    // Backup 4 was never made, and 5 exists but is no database. Both must be refused with the live
    // save still open and taking writes, as the 778 below shows.
    EXPECT_FALSE(save->restoreBackup(4));
    std::ofstream(path("save5.db")) << "not a database";
    EXPECT_FALSE(save->restoreBackup(5));
    pel::setLogQuiet(false);
    EXPECT_EQ(cashOf(*save), 777);
    setCash(*save, 778);
    EXPECT_EQ(cashOf(*save), 778);
}
