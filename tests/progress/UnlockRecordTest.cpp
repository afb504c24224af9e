// Which features are open: the unlock record (ext row 1) as the guide's query reads it.

#include "state/GameStateFixture.h"

#include "progress/HXNewbeGuide.h"
#include "save/UTSaveSchema.h"

#include "engine/Log.h"

#include <sqlite3.h>

namespace {

using pel::test::GameStateTest;

const char* const kFeatureKeys[] = {"yggl", "changetype", "xiaozhen", "rcsc", "lh", "gjp",
                                    "yf", "daojushop", "juqing", "guaji", "done"};

class UnlockRecordTest : public GameStateTest {};

TEST_F(UnlockRecordTest, ANewGameHasEveryFeatureClosedAndTheRecordAppearsWhenTheGuideTakesIt) {
    start();
    EXPECT_EQ(gd->selectRow("ext", 1).rowCount(), 0);
    HXNewbeGuide* guide = this->guide();
    const UTSaveTable row = gd->selectRow("ext", 1);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.text(0, 1), "");
    for (const char* key : kFeatureKeys) EXPECT_FALSE(guide->isUnlocked(key)) << key;
    // Asking does not add the key.
    EXPECT_EQ(gd->getExtData(1)->getData(), "");
}

TEST_F(UnlockRecordTest, OnlyTheValueOneOpensAFeature) {
    start();
    HXExtVO* unlocks = gd->getExtData(1);
    unlocks->setValFor("yf", 1);
    unlocks->setValFor("lh", 2);
    unlocks->setValFor("gjp", 0);
    gd->modifyExtData(unlocks);
    relaunch();
    HXNewbeGuide* guide = this->guide();
    EXPECT_TRUE(guide->isUnlocked("yf"));
    EXPECT_FALSE(guide->isUnlocked("lh"));
    EXPECT_FALSE(guide->isUnlocked("gjp"));
    EXPECT_FALSE(guide->isUnlocked("juqing"));
}

TEST_F(UnlockRecordTest, AnUpgradedSaveHasEveryFeatureOpen) {
    // The older version's save of a player who finished the guide.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "save.db").c_str(), &db), SQLITE_OK);
        const char* old =
            "create table info(ID integer primary key autoincrement,version text);"
            "INSERT INTO info (version) VALUES ('20160503');"
            "CREATE TABLE ext (id integer primary key,data text);"
            "INSERT INTO ext VALUES (1,'phrase:13;done:1;');";
        ASSERT_EQ(sqlite3_exec(db, old, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    pel::setLogQuiet(true); // the tables the old save lacks are reported as it is carried over
    start();
    pel::setLogQuiet(false);
    EXPECT_EQ(gd->getExtData(1)->getData(), HXExtVO::create(1, UTSaveSchema::kFullUnlockData)->getData());
    for (const char* key : kFeatureKeys) EXPECT_TRUE(guide()->isUnlocked(key)) << key;
}

} // namespace
