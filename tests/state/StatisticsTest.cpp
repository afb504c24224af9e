// The daily accounts: a week kept in the save, and the average net profit the loyalty rule reads.

#include "state/GameStateFixture.h"

#include <map>

namespace {

using pel::test::GameStateTest;

class StatisticsTest : public GameStateTest {
protected:
    // Replaces every statistics row by one per given day with that net profit, then loads on `today`.
    void loadOn(int today, const std::map<int, int>& netProfitByDay) {
        // Starts from an empty table, so the averages come from the given days alone.
        ASSERT_TRUE(gd->save().execSql("DELETE FROM stats"));
        // Income is ten times the day number, which lets a test recognise a row: day 13 must read
        // 130.
        for (const auto& [dayNumber, chunlirun] : netProfitByDay)
            ASSERT_TRUE(gd->save().execSql("INSERT INTO stats (id, chunlirun, shouru) VALUES (?, ?, ?)",
                                    {dayNumber, chunlirun, dayNumber * 10}));
        // The day has to be set before loading, because loading keeps only the week counted back
        // from it.
        gd->setToday(today, 0);
        gd->loadStats();
    }
    // Both ends are included, so everyDay(1, 7, 600) gives seven days.
    static std::map<int, int> everyDay(int first, int last, int chunlirun) {
        std::map<int, int> days;
        for (int d = first; d <= last; ++d) days[d] = chunlirun;
        return days;
    }
};

TEST_F(StatisticsTest, AverageIsTheWeekBeforeTodayDividedBySix) {
    start();
    std::map<int, int> withToday = everyDay(3, 9, 600);
    withToday[10] = 100000; // today's own record does not count
    std::map<int, int> gaps = {{5, 100}, {9, -40}};
    // Seven days of 600 make 4200, and 4200 / 6 = 700. With gaps the sum is 100 - 40 = 60, giving
    // 10. Seven losses of 100 give -700 / 6, which integer division cuts towards zero to -116.
    const struct {
        const char* what;
        int today;
        std::map<int, int> days;
        int average;
    } cases[] = {
        {"seven days of 600", 8, everyDay(1, 7, 600), 700},
        {"no earlier record", 1, {}, 0},
        {"today excluded", 10, withToday, 700},
        {"missing days count 0", 10, gaps, 10},
        {"losses", 9, everyDay(2, 8, -100), -116},
    };
    for (const auto& c : cases) {
        loadOn(c.today, c.days);
        EXPECT_EQ(gd->getAverageChunlirun(), c.average) << c.what;
    }
}

TEST_F(StatisticsTest, LoadingKeepsTodayAndTheSevenDaysBeforeIt) {
    start();
    loadOn(20, everyDay(1, 20, 50));
    const UTSaveTable rows = gd->save().query("SELECT id FROM stats ORDER BY id");
    // From day 20 the week reaches back to 20 - 7 = 13. Days 1 to 12 leave the table as well as
    // memory.
    ASSERT_EQ(rows.rowCount(), 8);
    EXPECT_EQ(rows.intValue(0, 0), 13);
    EXPECT_EQ(rows.intValue(7, 0), 20);
    EXPECT_EQ(gd->getStatsByDay().size(), 8u);
    EXPECT_EQ(gd->getStats(12), nullptr);
    ASSERT_NE(gd->getStats(13), nullptr);
    EXPECT_EQ(gd->getStats(13)->shouru, 130);
    EXPECT_EQ(gd->getStats(13)->chunlirun, 50);
}

TEST_F(StatisticsTest, TodaysRecordIsInsertedOnceAndSavedWithTheCash) {
    start();
    gd->setToday(3, 0);
    gd->loadStats();
    gd->startDayCelue();
    HXHistoryVO* today = gd->getStatsToday();
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->id, 3);
    EXPECT_EQ(gd->getStats(3), today);
    today->useShiCai[9] = 4;
    // Nothing was earned, so spending 80 must leave a net profit of -80.
    today->addSpending(80);
    gd->setCash(1234);
    // Saving also notes the cash of the moment, so it comes after setCash and the record reads
    // 1234.
    gd->saveStatsToday();

    relaunch();
    const HXHistoryVO* saved = gd->getStats(3);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->zhichu, 80);
    EXPECT_EQ(saved->chunlirun, -80);
    EXPECT_EQ(saved->zijin, 1234);
    EXPECT_EQ(saved->useShiCai[9], 4);
    // Saving updates the row opened in the morning; a second insert would show up here.
    EXPECT_EQ(gd->save().query("SELECT * FROM stats").rowCount(), 1);
}

} // namespace
