// The calendar: clock and weekday texts, what is saved when, the next day's backup, the day phase.

#include "state/GameStateFixture.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"

#include <sqlite3.h>

namespace {

using pel::test::GameStateTest;

// Minutes count from 9:00, so 65 is 10:05 and 780, thirteen hours on, is 22:00. The weekday key
// ends in the day modulo 7: day 20 gives 6, and days 7 and 14 give 0, not 7.
TEST(CalendarTexts, ClockAndWeekdayKeys) {
    const struct { int minute; const char* clock; } clocks[] = {
        {0, "9:00"}, {5, "9:05"}, {65, "10:05"}, {600, "19:00"}, {779, "21:59"}, {780, "22:00"}};
    for (const auto& c : clocks) EXPECT_EQ(HXGameData::clockTimeOf(c.minute), c.clock) << c.minute;

    const struct { int day; const char* key; } weekdays[] = {
        {1, "星期1"}, {6, "星期6"}, {7, "星期0"}, {8, "星期1"}, {14, "星期0"}, {20, "星期6"}};
    for (const auto& w : weekdays) EXPECT_EQ(HXGameData::weekdayKeyOf(w.day), w.key) << w.day;
}

class CalendarTest : public GameStateTest {
protected:
    // The day row as the save holds it: day, minute, isYingye, hasPaidGongZi.
    std::vector<int> savedDay() {
        // Read from the database and not from the game state, so a value changed only in memory
        // does not show here. Column 0 is left out.
        const UTSaveTable row = gd->selectRow("day", 1);
        return {row.intValue(0, 1), row.intValue(0, 2), row.intValue(0, 3), row.intValue(0, 4)};
    }
};

TEST_F(CalendarTest, WeekdayIsTheLocalisedTextOfTheDaysKey) {
    for (const char* lang : {"zh", "en"}) {
        UTLanguage::setLanguageOverride(lang);
        UTLanguage::reloadTables();
        start();
        gd->setToday(7, 0);
        EXPECT_EQ(gd->getWeekday(), UTLanguage::getLocalizedString("星期0")) << lang;
        EXPECT_EQ(gd->getWeekday().find('{'), std::string::npos) << lang;
        EXPECT_EQ(gd->getClockTime(), "9:00");
        // Ending the state here lets the next round's start() build a new one under the other
        // language.
        state.reset();
    }
    // The language is a process-wide setting that outlives the fixture, so the override and the
    // tables are put back for later tests.
    UTLanguage::setLanguageOverride("");
    UTLanguage::reloadTables();
}

TEST_F(CalendarTest, TicksAreNotSavedButEveryDayChangeIs) {
    start();
    record({notify::N_GAMEDATA_TODAY_CHANGED, notify::N_GAMEDATA_CLOCK_CHANGED});
    gd->setIsYingye(true);
    for (int i = 0; i < 65; ++i) gd->tickMinute();
    EXPECT_EQ(gd->getMinutes(), 65);
    EXPECT_EQ(gd->getClockTime(), "10:05");
    EXPECT_EQ(count(notify::N_GAMEDATA_CLOCK_CHANGED), 65);
    // The open flag was written when it was set, while the minute is still 0 after 65 ticks.
    EXPECT_EQ(savedDay(), (std::vector<int>{1, 0, 1, 0}));

    // A customer paying saves the minute; a kill after more ticks resumes there.
    gd->saveDayTime();
    EXPECT_GT(gd->getRealTimestamp(), 0);
    // This tick takes the clock to 66 after the save, so the relaunch must fall back to 65.
    gd->tickMinute();
    relaunch();
    EXPECT_EQ(gd->getMinutes(), 65);
    EXPECT_TRUE(gd->getIsYingye());

    // The listeners made by record() go on hearing after the relaunch; only the log is emptied, so
    // that the next check sees setToday's posts alone.
    heard.clear();
    gd->setToday(4, 30);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_GAMEDATA_TODAY_CHANGED, notify::N_GAMEDATA_CLOCK_CHANGED}));
    EXPECT_EQ(savedDay(), (std::vector<int>{4, 30, 1, 0})); // the flags are left alone
}

TEST_F(CalendarTest, NextDayIsSavedAtItsVeryBeginningBeforeItsBackupIsTaken) {
    start();
    gd->startDayCelue();
    gd->startDay();
    // 780 ticks carry the clock from 9:00 to 22:00, so the minute 0 found below is the next day's
    // and not a clock that never moved.
    for (int i = 0; i < 780; ++i) gd->tickMinute();
    gd->endDay();
    gd->nextDay();
    EXPECT_EQ(gd->getToday(), 2);
    EXPECT_EQ(gd->getMinutes(), 0);
    EXPECT_FALSE(gd->getIsYingye());
    EXPECT_FALSE(gd->getHasPaidGongZi());
    EXPECT_EQ(savedDay(), (std::vector<int>{2, 0, 0, 0}));

    // The backup of day 2 (taken off the game's frames) is a database of its own holding day 2 at
    // minute 0, nothing paid or open, though the game writes on meanwhile.
    const int cash = gd->getCash();
    // The cash changes before the backup is waited for, so a backup copied late from the live save
    // would show 1234 too much.
    gd->setCash(cash + 1234);
    // Waits for the backup to be finished; opening the file earlier could find it missing or
    // incomplete.
    gd->finishBackgroundWork();
    const std::string backup = (data / "save2.db").string();
    sqlite3* db = nullptr;
    // Opened read-only without the create flag, so a missing backup fails here instead of becoming
    // a new empty database.
    ASSERT_EQ(sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT day, minute, isYingye, hasPaidGongZi FROM day WHERE id=1", -1, &read, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 2);
    EXPECT_EQ(sqlite3_column_int(read, 1), 0);
    EXPECT_EQ(sqlite3_column_int(read, 2), 0);
    EXPECT_EQ(sqlite3_column_int(read, 3), 0);
    // The statement is finalized before its pointer is used again; one left open would leak and
    // keep sqlite3_close from closing the database.
    sqlite3_finalize(read);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT cash FROM resturant WHERE id=1", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), cash);
    sqlite3_finalize(read);
    sqlite3_close(db);
}

TEST_F(CalendarTest, FlagColumnsAboveOneReadAsSet) {
    start();
    // The row is changed behind the state's back, so loadDayTime has to read it again. Any value
    // other than zero must count as set; a comparison with 1 would fail on 2.
    ASSERT_TRUE(gd->execSql("UPDATE day SET isYingye=2, hasPaidGongZi=2 WHERE id=1"));
    gd->loadDayTime();
    EXPECT_TRUE(gd->getIsYingye());
    EXPECT_TRUE(gd->getHasPaidGongZi());
}

TEST_F(CalendarTest, DayPhaseFollowsTheDayAndIsDerivedAgainAfterARestart) {
    start();
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhaseNotStarted);
    auto waiter = std::make_unique<HXEmployeeVO>();
    waiter->name = "甲";
    waiter->xinzi = 35;
    gd->addEmployee(std::move(waiter));
    gd->startDayCelue();
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhasePreparation);
    ASSERT_EQ(gd->getStatsToday()->gongzi, 35);
    const int wages = 35;

    // Restarted during preparation: business opens on the record found again, with the wages line
    // of the morning and no second payment.
    relaunch();
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhaseNotStarted);
    ASSERT_EQ(gd->getStatsToday(), nullptr);
    // Taken after the relaunch, when the morning's 35 is already gone, so any second payment in
    // startDay would show as a difference.
    const int cash = gd->getCash();
    record({notify::N_DESC_OUT});
    // startDayCelue is not called again in this run, so startDay itself has to find the day's
    // record and fill the candidates and the menu, which the last checks look at.
    gd->startDay();
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhaseBusiness);
    ASSERT_NE(gd->getStatsToday(), nullptr);
    EXPECT_EQ(gd->getStatsToday()->id, 1);
    ASSERT_EQ(count(notify::N_DESC_OUT), 1);
    EXPECT_EQ(heard[0].text, UTLanguage::getLocalizedFormat("发了工资%d", {wages}));
    EXPECT_EQ(gd->getCash(), cash);
    EXPECT_TRUE(gd->getIsYingye());
    EXPECT_EQ(savedDay()[2], 1);
    EXPECT_FALSE(gd->getTodayRencais().empty());
    EXPECT_FALSE(gd->getActiveCaiYaoList().empty());
}

} // namespace
