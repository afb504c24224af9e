// The game state over saves that were edited, damaged or cut short: what it repairs, what it keeps
// small, and what it tells the player.

#include "state/GameStateFixture.h"

#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/UTLanguage.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

#include <sqlite3.h>

#include <filesystem>

namespace {

using pel::test::GameStateTest;

class SaveRepairTest : public GameStateTest {
protected:
    // A loyalty of 99 is far above the 70 below which staff resign, so a hire stays for the days a
    // test plays. The game state owns the record; after a relaunch the returned pointer is stale,
    // so look the employee up again.
    HXEmployeeVO* hire(int xinzi, int body = 701) {
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->name = "甲";
        vo->type = vo->typeToday = eEmployeeType::XiaoEr;
        vo->xinzi = xinzi;
        vo->body = body;
        vo->setXiangxinli(99);
        return gd->addEmployee(std::move(vo));
    }
    // Whole days without business: each morning's routine, then the next day.
    void playDays(int days) {
        for (int i = 0; i < days; ++i) {
            gd->startDayCelue();
            gd->nextDay();
        }
    }
    // Counts rows in the table itself, so a row that was dropped from memory but left in the save
    // still shows.
    int statsRows() { return gd->save().query("SELECT count(*) FROM stats").intValue(0, 0); }
};

TEST_F(SaveRepairTest, ASaveWithoutItsDayRowGoesOnWithTheDayAfterTheLastRecordedOne) {
    start();
    playDays(3);
    hire(100);
    // Three played days lead from day 1 to day 4. The employee is hired only then, so this
    // morning's wages are the first ones paid.
    gd->startDayCelue(); // day 4: wages paid, its record opened, then guests came
    for (int guest = 0; guest < 33; ++guest) pel::Director::get().events().post(notify::N_BAIXING_ENTER);
    // Taken after day 4's wages, so the later check for cash - 100 allows exactly one more
    // payment.
    const int cash = gd->getCash();
    // With the row gone, the statistics are what still tells the date: their newest record is day
    // 4, so the game resumes on 4 + 1 = 5.
    ASSERT_TRUE(gd->save().execSql("DELETE FROM day"));

    pel::setLogQuiet(true);
    relaunch();
    pel::setLogQuiet(false);
    // Day 4 is not played a second time over its own record: its guests are counted once.
    EXPECT_EQ(gd->getToday(), 5);
    EXPECT_FALSE(gd->getHasPaidGongZi());
    gd->startDayCelue();
    EXPECT_EQ(gd->getCash(), cash - 100); // day 5's wages
    EXPECT_EQ(gd->getStats(4)->clientCount, 33);
    EXPECT_EQ(gd->getStats(5)->clientCount, 0);
    EXPECT_EQ(gd->save().selectRow("day", 1).intValue(0, "day"), 5);
}

TEST_F(SaveRepairTest, AnEmployeeWhoseBodyHasNoPictureGetsATalentsLook) {
    // The sheet must be in the cache before the relaunch, because the cache is what tells whether
    // a body has a picture.
    ASSERT_TRUE(pel::SpriteFrameCache::get().addSpriteFramesWithFile("roles.plist"));
    start();
    const int id = hire(10, 999)->id;
    pel::setLogQuiet(true);
    relaunch();
    pel::setLogQuiet(false);
    ASSERT_EQ(gd->getEmployees().size(), 1u);
    const int body = gd->getEmployees().front()->body;
    EXPECT_NE(body, 999);
    EXPECT_NE(pel::SpriteFrameCache::get().getSpriteFrame(
                  HXResUtil::getBodyFrame(body, eDirection::DownLeft, ePeopleAct::Stop, 1)),
              nullptr);
    // The new look is also written back, so the next load finds a valid body and does not choose
    // again.
    EXPECT_EQ(gd->save().selectRow("employee", id).intValue(0, "body"), body);
    // The cache is shared by the whole process; emptying it keeps these frames out of later tests.
    pel::SpriteFrameCache::get().removeAll();
}

TEST_F(SaveRepairTest, ColumnsAreReadByNameWhateverTheirOrder) {
    start();
    gd->setCash(4321);
    gd->setRenQi(55);
    // Rebuilds the table with renqi first and id third. Code that read columns by position would
    // now take one value for another.
    ASSERT_TRUE(gd->save().execSql(
        "ALTER TABLE resturant RENAME TO resturant_old;"
        "CREATE TABLE resturant (renqi integer, cash integer, id integer primary key autoincrement, level integer, "
        "name text);"
        "INSERT INTO resturant (id, name, level, cash, renqi) SELECT id, name, level, cash, renqi FROM resturant_old;"
        "DROP TABLE resturant_old;"));
    relaunch();
    EXPECT_EQ(gd->getCash(), 4321);
    EXPECT_EQ(gd->getRenQi(), 55);
    EXPECT_EQ(gd->getLevel(), 1);
}

TEST_F(SaveRepairTest, StatisticsKeepToTheirWeekAtEveryDayChange) {
    start();
    playDays(20);
    // Twenty days from day 1 end on day 21, so the oldest row allowed is day 14, and days 14 to 21
    // make eight at most.
    const int today = gd->getToday();
    EXPECT_LE(statsRows(), 8);
    EXPECT_GE(gd->save().query("SELECT min(id) FROM stats").intValue(0, 0), today - 7);
    EXPECT_LE(gd->getStatsByDay().size(), 8u);
    EXPECT_GE(gd->getStatsByDay().begin()->first, today - 7);
}

TEST_F(SaveRepairTest, AMorningWhoseBackupWasCutShortTakesItBeforeTheWages) {
    start();
    playDays(1);
    hire(300);
    const int cashAtDawn = gd->getCash();
    std::filesystem::remove(data / "save2.db"); // killed while the backup of day 2 was written
    relaunch();
    gd->startDayCelue();
    EXPECT_EQ(gd->getCash(), cashAtDawn - 300);
    // The backup is read through its own connection, apart from the game's. A read-only open does
    // not create a missing file, so it fails if the morning did not write the backup again.
    sqlite3* backup = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data / "save2.db").c_str(), &backup, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(backup, "SELECT cash FROM resturant WHERE id=1", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    // Had the wages been paid first, the backup would hold cashAtDawn - 300.
    EXPECT_EQ(sqlite3_column_int(read, 0), cashAtDawn);
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(read);
    sqlite3_close(backup);
}

TEST_F(SaveRepairTest, WritesThatTheDiskRefusesAreToldToThePlayerOnce) {
    start();
    record({notify::N_ALERT_BOX});
    const int pages = gd->save().query("PRAGMA page_count").intValue(0, 0);
    // Capping the file at its present page count makes SQLite refuse any write that needs another
    // page, as a full disk would.
    ASSERT_TRUE(gd->save().execSql("PRAGMA max_page_count=" + std::to_string(pages)));
    pel::setLogQuiet(true);
    // The names grow from 3000 to 12500 characters, so even if the first ones fit into free space,
    // later ones need pages the file cannot get. Several writes may fail, yet one alert is
    // expected.
    for (int i = 0; i < 20; ++i) gd->setName(std::string(3000 + 500 * i, 'x'));
    pel::setLogQuiet(false);
    ASSERT_EQ(count(notify::N_ALERT_BOX), 1);
    EXPECT_EQ(heard[0].text, UTLanguage::getLocalizedString(UTSaveGame::kNoticeNotKept));
}

} // namespace
