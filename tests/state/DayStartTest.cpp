/*
 * Runs the start of a day, startDayCelue, against a real save and checks what it pays, whom it
 * lets go and which events it posts in which order. The tests hire staff with chosen pay and
 * loyalty, start the day and then read the results from memory and, after a reload, from the save.
 * The paid flag kept in the save decides whether wages are taken, so a restart on the same day
 * repeats the draws but not the payment. Cash below zero after the wages ends the game instead of
 * starting the day.
 */
#include "state/GameStateFixture.h"

#include "app/Notifications.h"
#include "app/UTLanguage.h"

namespace {

using pel::test::GameStateTest;

class DayStartTest : public GameStateTest {
protected:
    // The game state owns the employee. The returned pointer is good only until that employee is
    // removed or the state is reset, so tests that go past either point keep ids instead.
    HXEmployeeVO* hire(const char* name, int xinzi, int loyalty = 99) {
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->name = name;
        vo->type = vo->typeToday = eEmployeeType::XiaoEr;
        vo->minjie = vo->jisuan = vo->chuyi = vo->meili = 60; // worth 24 a day at the 400 floor
        vo->xinzi = xinzi;
        vo->setXiangxinli(loyalty);
        return gd->addEmployee(std::move(vo));
    }
    // setToday leaves the flags alone, so the paid flag and the day's record are cleared by hand;
    // with the flag still set, startDayCelue would take the day for a resumed one and pay nothing.
    void toDay(int day) {
        gd->setToday(day, 0);
        gd->setHasPaidGongZi(false);
        gd->setStatsToday(nullptr);
    }
};

TEST_F(DayStartTest, DayOnePaysWagesWithoutMovingLoyaltyThenTheDayBegins) {
    start();
    HXEmployeeVO* a = hire("甲", 35, 90);
    HXEmployeeVO* b = hire("乙", 12, 90);
    record({notify::N_GAMEDATA_EMPLOYEE_MODIFIED, notify::N_DESC_OUT, notify::N_GAMEDATA_CASH_CHANGED,
            notify::N_GAMEDATA_CAIYAOLIST_CHANGED, notify::N_RT_OUT, notify::N_GAMEDATA_CELUE_STARTED, notify::N_GAME_OVER});
    gd->startDayCelue();
    // One employee event for each of the two hired, then the wages line, the cash, the menu, the
    // greeting and last the start. The indexes 2 and 5 used below rest on this order.
    EXPECT_EQ(heardNames(), (std::vector<std::string>{
                                notify::N_GAMEDATA_EMPLOYEE_MODIFIED, notify::N_GAMEDATA_EMPLOYEE_MODIFIED, notify::N_DESC_OUT,
                                notify::N_GAMEDATA_CASH_CHANGED, notify::N_GAMEDATA_CAIYAOLIST_CHANGED, notify::N_RT_OUT,
                                notify::N_GAMEDATA_CELUE_STARTED}));
    EXPECT_EQ(heard[2].text, UTLanguage::getLocalizedFormat("发了工资%d", {47}));
    EXPECT_EQ(heard[5].text, UTLanguage::getLocalizedFormat("美好的%s开始啦", {gd->getWeekday()}));
    EXPECT_EQ(a->xiangxinli, 90);
    // Paid 12 for work worth 24, and still at 90: on day one pay does not touch loyalty.
    EXPECT_EQ(b->xiangxinli, 90);
    EXPECT_EQ(gd->getCash(), 2000 - 47);
    EXPECT_EQ(gd->getDayPhase(), HXGameData::kPhasePreparation);
    EXPECT_TRUE(gd->getHasPaidGongZi());
    EXPECT_FALSE(gd->getTodayRencais().empty());
    EXPECT_EQ(gd->getActiveCaiYaoList().size(), 10u);
    for (const auto& [id, vo] : gd->getShiCaiMap()) EXPECT_GE(vo->price, vo->priceMin);
    // The day's record is in the save with the wages booked.
    gd->loadStats();
    const HXHistoryVO* stats = gd->getStats(1);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->gongzi, 47);
    EXPECT_EQ(stats->zhichu, 47);
    EXPECT_EQ(stats->chunlirun, -47);
    EXPECT_EQ(stats->employeeCount, 2);
}

TEST_F(DayStartTest, LaterDaysMoveLoyaltyByPayAndLetTheLeaversGo) {
    start();
    // Pay is measured against a worth of 24: 24 keeps 90 as it is, 12 costs 9 (72 to 63), 0 costs
    // all 85, and 48 gains 5. The one at 60 has loyalty too low to stay, whatever the pay of 50.
    HXEmployeeVO* fair = hire("甲", 24, 90);
    HXEmployeeVO* underpaid = hire("乙", 12, 72);
    HXEmployeeVO* unpaid = hire("丙", 0, 85);
    HXEmployeeVO* quitting = hire("丁", 50, 60);
    HXEmployeeVO* fired = hire("戊", 50);
    fired->isFired = true;
    gd->modifyEmployee(fired);
    HXEmployeeVO* newcomer = hire("己", 48, 95);
    newcomer->isHired = true;
    newcomer->type = eEmployeeType::ChuShi; // chosen yesterday, works from today
    gd->modifyEmployee(newcomer);
    // The ids are copied now because these two employees are removed by the day start, after which
    // their pointers must not be used.
    const int quittingId = quitting->id, firedId = fired->id;
    // Called before record(), so the posts of setting up day 2 stay out of the log.
    toDay(2);
    record({notify::N_GAMEDATA_EMPLOYEE_DELETED, notify::N_ALERT_LABEL});
    gd->startDayCelue();

    EXPECT_EQ(fair->xiangxinli, 90);
    EXPECT_EQ(underpaid->xiangxinli, 63); // -9 at most
    EXPECT_TRUE(underpaid->isQuiting);    // works today, leaves tomorrow
    EXPECT_EQ(unpaid->xiangxinli, 0);
    EXPECT_EQ(unpaid->xiangxinliPlusByTiaoXin, -85);
    EXPECT_EQ(newcomer->xiangxinli, 100); // +5, capped
    EXPECT_FALSE(newcomer->isHired);
    EXPECT_EQ(newcomer->typeToday, eEmployeeType::ChuShi);
    EXPECT_EQ(gd->getEmployees().size(), 4u);
    EXPECT_EQ(gd->getEmployee(quittingId), nullptr);
    EXPECT_EQ(gd->getEmployee(firedId), nullptr);
    // The fired leave first, then the resigning in roster order; the leavers are not paid.
    std::vector<int> deleted;
    for (const auto& h : heard)
        if (h.name == notify::N_GAMEDATA_EMPLOYEE_DELETED) deleted.push_back(h.value);
    EXPECT_EQ(deleted, (std::vector<int>{firedId, quittingId}));
    // 24 + 12 + 0 + 48 = 84; the two wages of 50 belong to the fired and the resigning and are
    // left out.
    EXPECT_EQ(gd->getStatsToday()->gongzi, 24 + 12 + 0 + 48);
    EXPECT_EQ(gd->getCash(), 2000 - 84);
    // The id is taken before the reload, which builds the roster again from the save; older
    // employee pointers are not to be relied on after it.
    const int underpaidId = underpaid->id;
    gd->loadEmployeeData();
    EXPECT_EQ(gd->getEmployees().size(), 4u);
    EXPECT_EQ(gd->getEmployee(underpaidId)->xiangxinliPlusByTiaoXin, -9);
}

TEST_F(DayStartTest, WagesThatLeaveTheCashNegativeEndTheGame) {
    start();
    hire("甲", 150);
    gd->setCash(100);
    record({notify::N_GAMEDATA_CELUE_STARTED, notify::N_GAME_OVER});
    gd->startDayCelue();
    // 100 - 150 = -50: wages are paid in full even when the cash does not cover them, and the
    // started event is then never posted.
    EXPECT_EQ(gd->getCash(), -50);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_GAME_OVER}));
    gd->loadStats();
    ASSERT_NE(gd->getStats(1), nullptr);

    // Restarted during preparation: nothing is paid twice, and the game is still over.
    state.reset(); // the game state ends; start() reads the save anew
    heard.clear();
    start();
    // The flag has to come back from the save, or the next call would pay again and leave -200.
    ASSERT_TRUE(gd->getHasPaidGongZi());
    gd->startDayCelue();
    EXPECT_EQ(gd->getCash(), -50);
    EXPECT_EQ(gd->getStatsToday()->gongzi, 150);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_GAME_OVER}));
    EXPECT_FALSE(gd->getTodayRencais().empty()); // the day's draws are made again
}

TEST_F(DayStartTest, ResumedDayDrawsAgainWithoutPaying) {
    start();
    hire("甲", 30);
    gd->startDayCelue();
    const int cash = gd->getCash();
    state.reset(); // the game state ends; start() reads the save anew
    start();
    record({notify::N_DESC_OUT, notify::N_GAMEDATA_CELUE_STARTED});
    gd->startDayCelue();
    EXPECT_EQ(gd->getCash(), cash);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_DESC_OUT, notify::N_GAMEDATA_CELUE_STARTED}));
    // The wages line is shown again with the 30 booked in the morning, although nothing is paid
    // now.
    EXPECT_EQ(heard[0].text, UTLanguage::getLocalizedFormat("发了工资%d", {30}));
    EXPECT_EQ(gd->getActiveCaiYaoList().size(), 10u);
}

// The limit case: 150 - 150 = 0 is not negative, so the day starts and no game over is posted.
TEST_F(DayStartTest, WagesThatLeaveExactlyNothingLetTheDayBegin) {
    start();
    hire("甲", 150);
    gd->setCash(150);
    record({notify::N_GAMEDATA_CELUE_STARTED, notify::N_GAME_OVER});
    gd->startDayCelue();
    EXPECT_EQ(gd->getCash(), 0);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_GAMEDATA_CELUE_STARTED}));
}

} // namespace
