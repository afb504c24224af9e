/*
 * Checks how the game state treats staff: what a pay change does to loyalty, when a job change
 * takes effect, what firing and the two ways of hiring write, when the staff warning shows, how
 * the day's summary is counted, and whom the talent market offers. Where stored values matter, a
 * test reads the employee again through `reloaded`, so the assertion sees the save and not the
 * object just changed. That reload replaces the records, so ids rather than pointers carry over
 * it. The market tests run on a small catalogue of their own, and the last test checks the talent
 * catalogue without a game state.
 */
#include "state/GameStateFixture.h"
#include "state/CatalogueCheck.h"

#include <set>

#include "app/Notifications.h"
#include "app/UTLanguage.h"

namespace {

using pel::test::GameStateTest;

class StaffTest : public GameStateTest {
protected:
    // An employee worth 24 coins a day while the restaurant has no earlier accounts.
    HXEmployeeVO* hire(const char* name, eEmployeeType type, int xinzi, int loyalty = 99) {
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->name = name;
        vo->type = vo->typeToday = type;
        // Four abilities of 60 make 240, and a tenth of that is the 24 coins. The market test
        // below follows the same proportion: 200 gives 20 and 320 gives 32.
        vo->minjie = vo->jisuan = vo->chuyi = vo->meili = 60;
        vo->xinzi = xinzi;
        vo->setXiangxinli(loyalty);
        return gd->addEmployee(std::move(vo));
    }
    // Reads the employees from the save again and looks one up. Pointers taken before the call
    // must not be used after it; the result is null when the id is not found.
    HXEmployeeVO* reloaded(int id) {
        gd->loadEmployeeData();
        return gd->getEmployee(id);
    }
    // The format takes a number from 1 to 3, and any of the three lines is accepted, so the test
    // does not depend on which variant the employee speaks.
    static bool isLineOf(const std::string& text, const char* format) {
        for (int n = 1; n <= 3; ++n)
            if (text == UTLanguage::getLocalizedString(UTLanguage::fill(format, {n}))) return true;
        return false;
    }
};

TEST_F(StaffTest, SalaryChangeReplacesTodaysTermAndTheEmployeeAnswers) {
    start();
    // Each row follows one sum: new loyalty = loyalty - old term + new term. In the last row that
    // is 90 - 0 + (-2) = 88. Taking the old term back first keeps several changes in one day from
    // adding up.
    const struct {
        int loyalty, plus, before, after;
        int loyaltyAfter, plusAfter;
        const char* line; // nullptr: says nothing
    } cases[] = {
        {80, -9, 12, 48, 94, 5, "谢谢加薪%d"},      // -(-9) + 5 = +14
        {69, -3, 18, 24, 72, 0, "可以继续干了%d"},  // back to 70 or more: stays
        {90, 0, 24, 0, 0, -90, "提出辞职%d"},       // unpaid: all loyalty goes
        {60, -9, 12, 13, 61, -8, "还是辞职%d"},
        {90, 0, 24, 20, 88, -2, nullptr},
    };
    record({notify::N_EMPLOYEE_CHAT});
    for (const auto& c : cases) {
        HXEmployeeVO* vo = hire("甲", eEmployeeType::XiaoEr, c.before, c.loyalty);
        // Set by hand as if the salary had already been changed today; this is the term the next
        // change must take back.
        vo->xiangxinliPlusByTiaoXin = c.plus;
        // Cleared after hiring, so only the answer to the pay change is counted.
        heard.clear();
        gd->changeEmployeeXinzi(vo, c.after);
        // The id is read before the reload starts, and vo is not used again in this round.
        const HXEmployeeVO* stored = reloaded(vo->id);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->xinzi, c.after);
        EXPECT_EQ(stored->xiangxinli, c.loyaltyAfter) << c.before << " -> " << c.after;
        EXPECT_EQ(stored->xiangxinliPlusByTiaoXin, c.plusAfter);
        // 70 is the first loyalty that stays: the second row climbs from 69 to 72 and ends the
        // resignation, while 61 in the fourth row does not.
        EXPECT_EQ(stored->isQuiting, c.loyaltyAfter < 70);
        if (c.line) {
            ASSERT_EQ(heard.size(), 1u) << c.line;
            EXPECT_TRUE(isLineOf(heard[0].text, c.line)) << heard[0].text;
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
}

TEST_F(StaffTest, JobChangeWorksAtOnceOnlyDuringPreparation) {
    start();
    // Reloading replaces the records, so the test keeps the id, not the record.
    const int id = hire("乙", eEmployeeType::XiaoEr, 24)->id;
    // type is the lasting job and typeToday the one worked today. During business only type may
    // change; in the preparation phase both change together.
    gd->setDayPhase(HXGameData::kPhaseBusiness);
    gd->changeEmployeeType(gd->getEmployee(id), eEmployeeType::ChuShi);
    EXPECT_EQ(reloaded(id)->type, eEmployeeType::ChuShi);
    // Reads the record that the line above has just loaded from the save, so this too is a stored
    // value.
    EXPECT_EQ(gd->getEmployee(id)->typeToday, eEmployeeType::XiaoEr);
    gd->setDayPhase(HXGameData::kPhasePreparation);
    gd->changeEmployeeType(gd->getEmployee(id), eEmployeeType::ZaYi);
    EXPECT_EQ(reloaded(id)->typeToday, eEmployeeType::ZaYi);
}

TEST_F(StaffTest, FiringAndHiringAreWrittenThrough) {
    start();
    // Opens today's accounts, which the wage check further down reads.
    gd->startDayCelue();
    record({notify::N_GAMEDATA_EMPLOYEE_FIRED, notify::N_GAMEDATA_EMPLOYEE_ADDED, notify::N_GAMEDATA_EMPLOYEE_INSTANT_ADDED,
            notify::N_ALERT_LABEL});
    HXEmployeeVO* vo = hire("丙", eEmployeeType::XiaoEr, 24);
    gd->fireEmployee(vo);
    // Firing only sets a flag; the record stays in the list for the rest of the day.
    EXPECT_TRUE(reloaded(vo->id)->isFired);
    EXPECT_EQ(gd->getEmployees().size(), 1u); // works on until tomorrow

    ASSERT_FALSE(gd->getTodayRencais().empty());
    HXEmployeeVO* candidate = gd->getTodayRencais().front().get();
    // Name and list length are copied first, because recruiting takes the candidate out of the
    // list that owns it.
    const std::string name = candidate->name;
    const std::size_t offered = gd->getTodayRencais().size();
    HXEmployeeVO* hired = gd->recruitEmployee(candidate);
    ASSERT_NE(hired, nullptr);
    EXPECT_EQ(gd->getTodayRencais().size(), offered - 1);
    const HXEmployeeVO* stored = reloaded(hired->id);
    // isHired marks someone who was recruited but does not work yet today; the instant hire below
    // must come back without it.
    EXPECT_TRUE(stored->isHired);
    EXPECT_EQ(stored->name, name);

    // At once: the cash must be greater than the salary.
    HXEmployeeVO* next = gd->getTodayRencais().front().get();
    const int cash = gd->getCash();
    // Cash equal to the salary is the edge of the rule and must still be refused: no employee, one
    // label for the player, and the candidate stays on offer.
    gd->setCash(next->xinzi);
    heard.clear();
    EXPECT_EQ(gd->recruitInstantEmployee(next), nullptr);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_ALERT_LABEL}));
    EXPECT_EQ(heard[0].text, UTLanguage::getLocalizedString("金币不够"));
    EXPECT_EQ(gd->getTodayRencais().size(), offered - 1);

    gd->setCash(cash);
    // Salary and wages are noted before the hire. The accounts are checked by their growth, so
    // wages already booked today do not matter.
    const int salary = next->xinzi;
    const int wagesBefore = gd->getStatsToday()->gongzi;
    HXEmployeeVO* now = gd->recruitInstantEmployee(next);
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(reloaded(now->id)->isHired);
    EXPECT_EQ(gd->getCash(), cash - salary);
    EXPECT_EQ(gd->getStatsToday()->gongzi, wagesBefore + salary);
    EXPECT_EQ(count(notify::N_GAMEDATA_EMPLOYEE_INSTANT_ADDED), 1);
}

TEST_F(StaffTest, WarningWhileSomeoneResignsOrAJobIsEmpty) {
    start();
    EXPECT_TRUE(gd->isEmployeeWarning());
    HXEmployeeVO* waiter = hire("丁", eEmployeeType::XiaoEr, 24);
    hire("戊", eEmployeeType::ZhangGui, 24);
    hire("己", eEmployeeType::ChuShi, 24);
    // Three of the four jobs are filled; the missing ZaYi alone keeps the warning up.
    EXPECT_TRUE(gd->isEmployeeWarning());
    HXEmployeeVO* handyman = hire("庚", eEmployeeType::ZaYi, 24);
    EXPECT_FALSE(gd->isEmployeeWarning());
    handyman->isFired = true; // still counted until it leaves
    EXPECT_FALSE(gd->isEmployeeWarning());
    // All four jobs are still filled, so only the loyalty, one below the 70 that stays, can raise
    // the warning here.
    waiter->setXiangxinli(69);
    EXPECT_TRUE(gd->isEmployeeWarning());
}

TEST_F(StaffTest, SummaryCountsTodaysJobsAndLeavesNewHiresOut) {
    start();
    hire("甲", eEmployeeType::XiaoEr, 24)->minjie = 70;
    hire("乙", eEmployeeType::XiaoEr, 24)->minjie = 45;
    HXEmployeeVO* tomorrow = hire("丙", eEmployeeType::XiaoEr, 24);
    tomorrow->isHired = true;
    hire("丁", eEmployeeType::ChuShi, 24)->chuyi = 81;
    hire("戊", eEmployeeType::ZaYi, 24)->meili = 79;
    hire("己", eEmployeeType::ZhangGui, 24);
    HXEmployeeVO* moved = hire("庚", eEmployeeType::ZaYi, 24);
    moved->typeToday = eEmployeeType::ChuShi; // works as a chef today
    moved->chuyi = 40;
    // The fields above were set directly on the records, so the summary has to be counted again
    // before it is read.
    gd->validateTodayEmployeeInfo();
    const auto& s = gd->getStaffSummary();
    // The total includes the new hire, while the active count, sum and average leave it out: 70 +
    // 45 = 115, and 115 / 2 is cut to 57.
    EXPECT_EQ(s.xiaoErCount, 3);
    EXPECT_EQ(s.activeXiaoErCount, 2);
    EXPECT_EQ(s.xiaoErMinjieSum, 115);
    EXPECT_EQ(s.xiaoErMinjieAvg, 57);
    EXPECT_EQ(s.activeChuShiCount, 2);
    // The moved employee counts under today's job: 81 + 40 = 121, average 60. For the same reason
    // ZaYi keeps a single entry below, although two records have that lasting type.
    EXPECT_EQ(s.chuShiChuyiSum, 121);
    EXPECT_EQ(s.chuShiChuyiAvg, 60);
    EXPECT_EQ(s.zaYiCount, 1);
    EXPECT_EQ(s.activeZaYiCount, 1);
    EXPECT_EQ(s.zaYiMeiliSum, 79);
}

// Small catalogue: four ordinary talents of each job except handymen, who come last, and ten specials.
std::string talentCatalogue() {
    std::vector<std::vector<GameStateTest::Field>> rows;
    const char* ordinary[] = {"o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8", "o9", "h1"};
    // The nine o entries take jobs 1, 2 and 3 in turn, three of each; the tenth, h1, is the only
    // one with job 4.
    for (int i = 0; i < 10; ++i)
        rows.push_back({{"id", i + 1}, {"name", ordinary[i]}, {"type", i == 9 ? 4 : 1 + i % 3}, {"minjie", 50},
                        {"jisuan", 50}, {"chuyi", 50}, {"meili", 50}, {"head", 101}, {"body", 701}, {"intro", "-"}});
    // Ids 101 to 110 belong to s1 to s10, so unlocking 103 shows s3.
    for (int i = 0; i < 10; ++i)
        rows.push_back({{"id", 101 + i}, {"name", ("s" + std::to_string(i + 1)).c_str()}, {"type", 1},
                        {"minjie", 80}, {"jisuan", 80}, {"chuyi", 80}, {"meili", 80}, {"head", 311}, {"body", 501},
                        {"intro", "-"}, {"special", true}});
    return GameStateTest::plistOf(rows);
}

std::vector<std::string> names(const std::vector<std::unique_ptr<HXEmployeeVO>>& list) {
    std::vector<std::string> out;
    for (const auto& vo : list) out.push_back(vo->name);
    return out;
}

TEST_F(StaffTest, MarketShowsUnlockedSpecialsFirstThenTheShuffledPool) {
    withContent({{"rencai.plist", talentCatalogue()}});
    start();
    // Unlocked out of id order on purpose: the market must show s3 before s1, in the order of
    // unlocking.
    gd->unlockSpecialRencai(103);
    gd->unlockSpecialRencai(101);
    gd->unlockSpecialRencai(103); // a second unlock changes nothing
    hire("o5", eEmployeeType::XiaoEr, 24); // employed names are never offered

    // The pool is shuffled with the shared generator: each entry but the last swaps with one at or
    // after it.
    std::vector<std::string> pool = {"o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8", "o9", "h1"};
    // The same seed is set again just before the game's own shuffle, so both draw the same
    // numbers. This holds only while the pool starts in catalogue order and the game draws nothing
    // else before shuffling.
    pel::Random::shared().seed(11);
    // Ten entries take nine draws, the first from 0 to 9 and the last from 0 to 1.
    for (std::size_t k = 0; k + 1 < pool.size(); ++k)
        std::swap(pool[k], pool[k + static_cast<std::size_t>(pel::Random::shared().uniformInt(0, static_cast<int>(pool.size() - k) - 1))]);
    std::vector<std::string> expected = {"s3", "s1"};
    std::size_t j = 0;
    // The two specials leave six of the eight places. The employed o5 is passed over without using
    // one, and j ends just after the last entry looked at.
    for (; j < pool.size() && expected.size() < 8; ++j)
        if (pool[j] != "o5") expected.push_back(pool[j]);
    // The guide has not opened the workshop: one more handyman when one is left in the pool.
    for (std::size_t k = j; k < pool.size(); ++k)
        if (pool[k] == "h1") expected.push_back("h1");

    pel::Random::shared().seed(11);
    gd->calcTodayRencaiList();
    EXPECT_EQ(names(gd->getTodayRencais()), expected);
    for (const auto& vo : gd->getTodayRencais()) {
        EXPECT_EQ(vo->id, 0);
        EXPECT_EQ(vo->xinzi, vo->name[0] == 's' ? 32 : 20); // the fair salary at the 400 floor
    }

    // Restored from the save, the unlocks come back in their order.
    gd->loadRencaiList();
    EXPECT_EQ(gd->getUnlockedSpecialIds(), (std::vector<int>{103, 101}));
}

TEST_F(StaffTest, TenUnlockedSpecialsFillTheMarketAlone) {
    withContent({{"rencai.plist", talentCatalogue()}});
    start();
    // Ten specials compete for eight places, so the first eight unlocked win and no ordinary
    // talent gets one of those places.
    for (int id = 101; id <= 110; ++id) gd->unlockSpecialRencai(id);
    gd->calcTodayRencaiList();
    auto shown = names(gd->getTodayRencais());
    // Must stop the test when it fails, since begin() + 8 on a shorter list would run past its
    // end.
    ASSERT_GE(shown.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 8),
              (std::vector<std::string>{"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"}));
    // At most the guide's extra handyman follows.
    EXPECT_LE(shown.size(), 9u);
    if (shown.size() == 9) {
        EXPECT_EQ(shown[8], "h1");
    }
}

TEST(StaffContent, CatalogueHasEveryJobAndTheCatStoryGirl) {
    const auto zh = pel::test::checkCatalogueLanguagesAgree("rencai.plist", {"name", "intro"});
    std::set<int> ordinaryJobs;
    bool girl = false;
    int specials = 0;
    for (const auto& d : zh) {
        const auto entry = pel::test::recordOf<HXDetailedEmployeeVO>(d, "rencai.plist");
        EXPECT_TRUE(entry.type >= 1 && entry.type <= 4) << entry.id;
        // Only ordinary entries count towards the jobs: a special shows up in the market only once
        // unlocked, so it cannot be relied on to fill a job.
        if (!entry.special) ordinaryJobs.insert(entry.type);
        specials += entry.special;
        girl |= entry.id == 101 && entry.special;
    }
    EXPECT_EQ(ordinaryJobs, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(girl);
    EXPECT_GE(specials, 2);
}

} // namespace
