/*
 * Drives the save's insert and update builders against a real save file in a temporary folder. A
 * Begin call names the table, the following calls collect pairs and the row id, and Commit runs
 * the statement and reports the outcome: an id or 0 for inserts, true or false for updates.
 * Results are read back from the rows, in the last test after the writing process was killed.
 */
#include "SaveFixture.h"

#include "engine/Log.h"
#include "support/Platform.h"

#include <string>

#include <climits>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

TEST_F(SaveTest, TextValuesComeBackAsWrittenThroughInsertAndUpdate) {
    save = launch();
    const std::string names[] = {
        "O'Brien's",         "say \"hi\"", "back\\slash \\' end", "'); DROP TABLE employee; --",
        "小王的“面馆”", "Café ☕ 🍜",  "",                      "trailing blank ",
    };
    for (const std::string& name : names) {
        save->insertBegin("employee");
        save->insertAddKVPair("name", name);
        save->insertAddKVPair("type", 1);
        int id = save->insertCommit();
        ASSERT_GT(id, 0) << name;
        EXPECT_EQ(save->selectRow("employee", id).text(0, 1), name);

        // Row 1 is overwritten on each pass, so the read below must return the newest name and not
        // the previous one.
        save->updateBegin("resturant");
        save->updateWhereId(1);
        save->updateAddKVPair("name", name);
        ASSERT_TRUE(save->updateCommit()) << name;
        EXPECT_EQ(save->selectRow("resturant", 1).text(0, 1), name);
    }
    // A new game has no employees, so eight inserts leave eight rows; the DROP TABLE name must
    // have been stored as plain text for the table to be there.
    EXPECT_EQ(save->selectAll("employee").rowCount(), 8);
}

TEST_F(SaveTest, BuildersWriteNumbersFlagsAndIdsLikeTheGameExpects) {
    save = launch();
    // Autoincrement ids count up from 1; an explicit id is the id returned.
    for (int expected = 1; expected <= 3; ++expected) {
        save->insertBegin("daoju");
        save->insertAddKVPair("detailedId", 7);
        EXPECT_EQ(save->insertCommit(), expected);
    }
    save->insertBegin("caiyao");
    save->insertAddKVPair("id", 42);
    save->insertAddKVPair("startDevDate", 3);
    EXPECT_EQ(save->insertCommit(), 42);

    // One update of every kind of pair; a second updateBegin discards what was pending.
    save->updateBegin("day");
    save->updateAddKVPair("day", 99);
    save->updateBegin("day");
    save->updateWhereId(1);
    save->updateAddKVPair("minute", 65);
    save->updateAddKVPair("isYingye", true);
    save->updateAddKVPair("hasPaidGongZi", false);
    save->updateAddKVPair("realTimestamp", 1781234567890LL);
    ASSERT_TRUE(save->updateCommit());
    UTSaveTable day = save->selectRow("day", 1);
    // The day is still 1; had the pair added before the second updateBegin leaked into this
    // update, it would be 99.
    EXPECT_EQ(day.intValue(0, 1), 1);
    EXPECT_EQ(day.intValue(0, 2), 65);
    EXPECT_TRUE(day.boolValue(0, 3));
    EXPECT_FALSE(day.boolValue(0, 4));
    EXPECT_EQ(day.longValue(0, 5), 1781234567890LL);

    EXPECT_TRUE(save->deleteRow("daoju", 2));
    UTSaveTable props = save->selectAll("daoju");
    ASSERT_EQ(props.rowCount(), 2);
    // Rows 1 and 3 are left, so index 1 now holds id 3.
    EXPECT_EQ(props.intValue(1, 0), 3);

    EXPECT_TRUE(save->execSql(""));
}

TEST(SaveTable, NumbersOfEditedOrDamagedCellsReadClampedOrAsZero) {
    // Parsing skips leading blanks and stops at the first character that cannot continue a whole
    // number. 2147483648 is one above INT_MAX, so intValue clamps it while longValue returns it
    // exactly; the last case exceeds both types.
    const struct {
        const char* cell;
        int asInt;
        long long asLong;
    } cases[] = {
        {"12", 12, 12},
        {" -7", -7, -7},
        {"3.9", 3, 3},
        {"12coins", 12, 12},
        {"coins", 0, 0},
        {"", 0, 0},
        {"2147483648", INT_MAX, 2147483648LL},
        {"-99999999999", INT_MIN, -99999999999LL},
        {"99999999999999999999999", INT_MAX, LLONG_MAX},
    };
    for (const auto& c : cases) {
        UTSaveTable table({"value"}, {c.cell}, {false}, true);
        EXPECT_EQ(table.intValue(0, 0), c.asInt) << c.cell;
        EXPECT_EQ(table.longValue(0, 0), c.asLong) << c.cell;
    }
}

TEST_F(SaveTest, AFailedWriteReturnsFalseAndTheGameGoesOn) {
    save = launch();
    pel::setLogQuiet(true);
    // A constraint error: the row with id 1 exists.
    save->insertBegin("resturant");
    save->insertAddKVPair("id", 1);
    save->insertAddKVPair("name", "again");
    EXPECT_EQ(save->insertCommit(), 0);

    // A save that refuses every write, as a read-only or full disk does.
    ASSERT_TRUE(save->execSql("PRAGMA query_only=1"));
    save->updateBegin("resturant");
    save->updateWhereId(1);
    save->updateAddKVPair("cash", 5);
    EXPECT_FALSE(save->updateCommit());
    save->insertBegin("daoju");
    save->insertAddKVPair("detailedId", 1);
    EXPECT_EQ(save->insertCommit(), 0);
    EXPECT_FALSE(save->deleteRow("staticitem", 1));
    EXPECT_FALSE(save->execSql("DELETE FROM stats WHERE id<?", {3}));
    pel::setLogQuiet(false);

    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, 3), 2000);
    EXPECT_EQ(save->selectRow("resturant", 1).text(0, 1), "店铺");
}

TEST_F(SaveTest, AWriteSurvivesAKillRightAfterItReturns) {
    PELMORA_NEEDS_PROCESSES();
    // The parent has not launched a save yet, so no open database connection is carried across the
    // fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto game = launch();
        game->updateBegin("resturant");
        game->updateWhereId(1);
        game->updateAddKVPair("cash", 1234);
        // _exit skips the test runner's exit handlers in the child, and its normal exit status
        // fails the WIFSIGNALED check in the parent.
        if (!game->updateCommit()) _exit(1);
        raise(SIGKILL); // no close, no destructor, no checkpoint
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    save = launch();
    EXPECT_EQ(save->newGames, 0);
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, 3), 1234);
}
