/*
 * Writes small SQLite saves in the older layout, starts the game on them and checks what the game
 * then holds. writeOldSave builds the file; launch() opens it, and the tests read the result
 * through save's queries. The newGames count tells a converted save (0) from one that gave way to
 * a new game (1). The cases cover a full conversion, saves that cannot be converted, text with a
 * NUL byte, and a folder locked by another copy. The old file must be complete and closed before
 * launch() runs.
 */
#include "SaveFixture.h"

#include "save/UTSaveLock.h"

#include "support/Platform.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A save as the older version wrote it: no xiangxinliPlusByTiaoXin column yet, one employee whose name
// has a quote in it, a piece of furniture, a researched dish, a day and the guide's record.
void writeOldSave(const std::string& path, const std::string& version, const std::string& guideData) {
    // An ASSERT here leaves only this helper, not the calling test, which goes on and fails at its
    // own checks.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // version and guideData are pasted in unescaped, so neither may contain a single quote. The
    // doubled quote in Lao''s is stored as one. The tables are created without IF NOT EXISTS, so
    // the path must not already hold an old save.
    std::string sql =
        "BEGIN;create table info(ID integer primary key autoincrement,version text);"
        "INSERT INTO info (version) VALUES ('" + version + "');"
        "CREATE TABLE employee (id integer primary key autoincrement,name text,type integer,typeToday integer,"
        "head integer,body integer,xinzi integer,minjie integer,jisuan integer,chuyi integer,meili integer,"
        "xiangxinli integer,isFired integer,isQuiting integer,isHired integer);"
        "INSERT INTO employee VALUES (5,'Lao''s \"Wok\" 老王',3,3,2,1,120,40,50,60,70,88,0,0,0);"
        "CREATE TABLE staticitem (id integer primary key autoincrement,type integer,resId integer,"
        "direction integer,x integer,y integer,place integer);"
        "INSERT INTO staticitem VALUES (9,1,11002,2,18,19,1);"
        "CREATE TABLE resturant (id integer primary key autoincrement,name text,level integer,cash integer,"
        "renqi integer);"
        "INSERT INTO resturant VALUES (1,'店铺',4,98765,321);"
        "CREATE TABLE shicai (id integer primary key , ownCount  integer);"
        "INSERT INTO shicai VALUES (1,7),(2,8);"
        "CREATE TABLE caiyao (id integer primary key , startDevDate  integer);"
        "INSERT INTO caiyao VALUES (3,12);"
        "CREATE TABLE day (id integer primary key autoincrement,day integer,minute integer,isYingye integer,"
        "hasPaidGongZi integer,realTimestamp integer);"
        "INSERT INTO day VALUES (1,30,400,1,1,1460000000);"
        "CREATE TABLE stats (id integer primary key autoincrement,shouru integer,zhichu integer);"
        "INSERT INTO stats VALUES (30,500,200);"
        "CREATE TABLE daoju (id integer primary key autoincrement,detailedId integer);"
        "CREATE TABLE rencai (id integer primary key autoincrement,detailedId integer);"
        "INSERT INTO rencai VALUES (1,4);"
        "CREATE TABLE juqing (id integer primary key,data text);"
        "INSERT INTO juqing VALUES (2,'step:3;');"
        "CREATE TABLE ext (id integer primary key,data text);"
        "INSERT INTO ext VALUES (1,'" + guideData + "');COMMIT;";
    // EXPECT rather than ASSERT, so a failed script still reaches sqlite3_close.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

TEST_F(SaveTest, AnOldSaveWhoseGuideIsDoneKeepsItsProgressWithEveryFeatureOpen) {
    writeOldSave(path("save.db"), "20160503", "guaji:1;done:1;phrase:4;");
    save = launch();
    EXPECT_EQ(save->newGames, 0);

    UTSaveTable info = save->query("select * from info");
    ASSERT_EQ(info.rowCount(), 1);
    EXPECT_EQ(info.text(0, 1), "20160618");

    UTSaveTable staff = save->selectAll("employee");
    ASSERT_EQ(staff.rowCount(), 1);
    EXPECT_EQ(staff.intValue(0, 0), 5);
    EXPECT_EQ(staff.text(0, 1), "Lao's \"Wok\" 老王");
    EXPECT_EQ(staff.intValue(0, 11), 88);
    // In the old table index 12 was isFired. The new column pushes the three flags up by one, so
    // copying values by position would put isFired's 0 here instead of NULL.
    EXPECT_EQ(staff.columnNames()[12], "xiangxinliPlusByTiaoXin");
    EXPECT_TRUE(staff.isNull(0, 12)); // the new column is simply empty

    UTSaveTable resturant = save->selectRow("resturant", 1);
    EXPECT_EQ(resturant.intValue(0, 2), 4);
    EXPECT_EQ(resturant.intValue(0, 3), 98765);
    EXPECT_EQ(save->selectRow("day", 1).intValue(0, 1), 30);
    EXPECT_EQ(save->selectAll("staticitem").rowCount(), 1);
    EXPECT_EQ(save->selectAll("shicai").rowCount(), 2);
    EXPECT_EQ(save->selectRow("caiyao", 3).intValue(0, 1), 12);
    EXPECT_EQ(save->selectRow("stats", 30).intValue(0, 1), 500);
    EXPECT_EQ(save->selectAll("rencai").rowCount(), 1);
    EXPECT_EQ(save->selectRow("juqing", 2).text(0, 1), "step:3;");
    // The guide's record is the one row that is replaced rather than carried over.
    EXPECT_EQ(save->selectRow("ext", 1).text(0, 1), UTSaveSchema::kFullUnlockData);

    // Converted once: the next start finds the current version.
    save = launch();
    EXPECT_EQ(save->newGames, 0);
    EXPECT_EQ(save->selectAll("employee").rowCount(), 1);
}

TEST_F(SaveTest, SavesThatCannotBeCarriedOverStartANewGame) {
    struct Case {
        const char* version;
        const char* guideData;
    } cases[] = {
        {"20160503", "guaji:1;done:0;"},  // guide not finished
        {"20160503", "guaji:1;phrase:3;"}, // no entry "done"
        {"20150101", "done:1;"},           // a version with no upgrade path
        {"20160618 ", "done:1;"},          // the current version and a blank is not the current version
    };
    // Only save.db is removed between cases, so files kept aside pile up in the folder. With
    // 20160503 as the upgradable version, the four cases expect 0, 0, 1 and 2 of them.
    int unknownVersions = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " / " + c.guideData);
        // The previous game is let go before its file is deleted and written anew.
        save.reset();
        std::filesystem::remove(path("save.db"));
        writeOldSave(path("save.db"), c.version, c.guideData);
        save = launch();
        EXPECT_EQ(save->newGames, 1);
        // A version this game does not know is kept aside, never replaced silently.
        unknownVersions += std::string(c.version) != UTSaveSchema::kUpgradableVersion;
        int kept = 0;
        // rfind with position 0 can match only at the start of the name, so this counts names with
        // that prefix.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            kept += entry.path().filename().string().rfind("save.db.unknown-version-", 0) == 0;
        EXPECT_EQ(kept, unknownVersions);
        if (std::string(c.version) != UTSaveSchema::kUpgradableVersion)
            EXPECT_EQ(save->takeStartupNotice(), UTSaveGame::kNoticeVersionNewGame);
        EXPECT_EQ(save->query("select * from info").text(0, 1), "20160618");
        // The old save had one employee, 98765 cash and one piece of furniture; 0, 2000 and 16
        // show that none of it leaked into the new game.
        EXPECT_EQ(save->selectAll("employee").rowCount(), 0);
        EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, 3), 2000);
        EXPECT_EQ(save->selectAll("staticitem").rowCount(), 16);
        EXPECT_EQ(save->selectAll("ext").rowCount(), 0);
    }
}

TEST_F(SaveTest, TheUpgradeCarriesTextsWithANulByteWhole) {
    writeOldSave(path("save.db"), "20160503", "done:1;");
    // The blob is the four bytes A, NUL, B and a quote. A copy through C strings would stop after
    // A, and one pasted into SQL text would trip over the quote.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path("save.db").c_str(), &db), SQLITE_OK);
    // A name with a NUL byte inside, as a damaged or edited save may hold.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO employee (id, name, type) VALUES (6, CAST(X'41004227' AS TEXT), 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    save = launch();
    EXPECT_EQ(save->newGames, 0);
    UTSaveTable staff = save->query("SELECT id, name FROM employee ORDER BY id");
    ASSERT_EQ(staff.rowCount(), 2);
    EXPECT_EQ(staff.text(0, "name"), "Lao's \"Wok\" 老王");
    // The length 4 is needed: built from the literal alone, the expected string would end at the
    // NUL.
    EXPECT_EQ(staff.text(1, "name"), std::string("A\0B'", 4));
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 98765);
}

TEST_F(SaveTest, AnOldSaveThatMayNotBeWrittenIsUpgradedInMemoryAndLeftAsItIs) {
    PELMORA_NEEDS_FILE_LOCKS();
    writeOldSave(path("save.db"), "20160503", "done:1;");
    UTSaveLock otherCopy; // another copy of the game holds the folder
    // Taken after the old save is written and not released before the final comparison.
    ASSERT_TRUE(otherCopy.acquire(dir.str()));
    std::ifstream before(path("save.db"), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(before), {});

    save = launch();
    EXPECT_EQ(save->takeStartupNotice(), UTSaveGame::kNoticeNotKept);
    EXPECT_EQ(save->newGames, 0);
    // The query sees the new version while the file on disk still holds 20160503.
    EXPECT_EQ(save->query("select * from info").text(0, "version"), "20160618");
    EXPECT_EQ(save->selectRow("resturant", 1).intValue(0, "cash"), 98765);
    EXPECT_EQ(save->selectAll("employee").rowCount(), 1);
    // Closing the game first means a write made on shutdown would also show up in the byte
    // comparison.
    save.reset();
    std::ifstream after(path("save.db"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), bytes);
    // Comparing save.db alone would miss a file left beside it.
    EXPECT_FALSE(std::filesystem::exists(path("save.db.upgrade")));
}
