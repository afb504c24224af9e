// Batches of writes: one transaction for a burst of writes, and nothing lost when a write in one fails.

#include "SaveFixture.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <string>

namespace {

// The restaurant's cash as another connection to the file reads it: what has been committed.
int committedCash(const std::string& path) {
    sqlite3* db = nullptr;
    int cash = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT cash FROM resturant WHERE id=1", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW)
            cash = sqlite3_column_int(read, 0);
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return cash;
}

void setCash(UTSaveGame& save, int cash) {
    save.updateBegin("resturant");
    save.updateWhereId(1);
    save.updateAddKVPair("cash", cash);
    EXPECT_TRUE(save.updateCommit());
}

TEST_F(SaveTest, ABatchReachesTheFileWhenItEnds) {
    save = launch();
    const std::string file = path(UTSaveGame::kFileName);
    {
        const UTSaveGame::Batch batch(*save);
        const UTSaveGame::Batch inner(*save); // batches do not nest: the outer one commits
        for (int cash = 1; cash <= 50; ++cash) setCash(*save, cash);
        EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 50); // the game reads its own writes
        EXPECT_EQ(committedCash(file), 2000);
    }
    EXPECT_FALSE(save->inBatch());
    EXPECT_EQ(committedCash(file), 50);
}

TEST_F(SaveTest, AWriteThatFailsInABatchEndsItAndLosesNoWriteBeforeIt) {
    save = launch();
    const std::string file = path(UTSaveGame::kFileName);
    pel::setLogQuiet(true);
    save->beginBatch();
    setCash(*save, 77);
    // A constraint error: the row with id 1 exists. The batch so far is made again, one write at a time.
    save->insertBegin("resturant");
    save->insertAddKVPair("id", 1);
    save->insertAddKVPair("name", "again");
    EXPECT_EQ(save->insertCommit(), 0);
    pel::setLogQuiet(false);
    EXPECT_FALSE(save->inBatch());
    EXPECT_EQ(committedCash(file), 77);
    setCash(*save, 78); // no longer batched: in the file at once
    EXPECT_EQ(committedCash(file), 78);
    EXPECT_TRUE(save->endBatch());
}

TEST_F(SaveTest, ABatchOnAFullDiskKeepsEveryWriteInTheSaveHeldInMemory) {
    save = launch();
    const int pages = save->query("PRAGMA page_count").intValue(0, 0);
    ASSERT_TRUE(save->execSql("PRAGMA max_page_count=" + std::to_string(pages)));
    pel::setLogQuiet(true);
    {
        const UTSaveGame::Batch batch(*save);
        for (int i = 0; i < 20; ++i) {
            save->updateBegin("resturant");
            save->updateWhereId(1);
            save->updateAddKVPair("name", std::string(3000 + 500 * i, 'a' + i));
            save->updateAddKVPair("cash", i);
            save->updateCommit();
        }
    }
    pel::setLogQuiet(false);
    const UTSaveTable row = save->selectRow("resturant", 1);
    EXPECT_EQ(row.intValue(0, "cash"), 19);
    EXPECT_EQ(row.text(0, "name"), std::string(3000 + 500 * 19, 'a' + 19));
    EXPECT_FALSE(save->keepsProgress()); // held in memory until there is room
}

} // namespace
