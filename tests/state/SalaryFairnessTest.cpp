/*
 * Checks the pay and loyalty rules of HXEmployeeVO and the record it creates from a detailed
 * entry. Skills and average profit give a fair salary, the actual salary is weighed against it as
 * a term, and loyaltyChange uses that term to move loyalty. Setting the loyalty in turn decides
 * whether the employee is quitting.
 */
#include "state/HXDetailedEmployeeVO.h"
#include "state/HXEmployeeVO.h"

#include <gtest/gtest.h>

namespace {

struct FairCase {
    int skills[4]; // minjie, jisuan, chuyi, meili
    int averageProfit;
    int fair;
};

TEST(SalaryFairness, FairSalaryUsesAtLeast400AndTruncates) {
    // The fair salary is the whole-number skill average, in thousandths, times the profit or 400,
    // whichever is larger, with the fraction dropped: 100 at 3456 gives 345.6, so 345.
    const FairCase cases[] = {
        {{60, 60, 60, 60}, 300, 24},   // 0.06 x 400
        {{60, 60, 60, 60}, 0, 24},     // no earlier days
        {{60, 60, 60, 60}, -500, 24},  // losses still count as 400
        {{60, 60, 60, 60}, 1000, 60},
        {{60, 70, 48, 56}, 400, 23},   // (234 / 4 = 58) x 0.4 = 23.2
        {{61, 61, 61, 62}, 400, 24},   // integer division of the skill sum
        {{100, 100, 100, 100}, 3456, 345},
        {{0, 0, 0, 0}, 5000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HXEmployeeVO::fairSalary(c.skills[0], c.skills[1], c.skills[2], c.skills[3], c.averageProfit), c.fair)
            << c.skills[0] << "," << c.skills[1] << "," << c.skills[2] << "," << c.skills[3] << " at " << c.averageProfit;
}

TEST(SalaryFairness, TermIsTenTimesTheRelativeGapCappedBelowAtMinusNine) {
    // The gap is taken relative to the salary paid, not the fair one: 35 against 24 gives 10 x 11
    // / 35 = 3.14, so 3. Truncation goes towards zero, so 23 against 24 gives 0. At 12 against 24
    // the result would be -10 and is held at -9. A fair salary of 0 gives the highest value here,
    // 10.
    const struct { int salary, fair, term; } cases[] = {
        {24, 24, 0}, {12, 24, -9}, {48, 24, 5}, {35, 24, 3}, {23, 24, 0},
        {1, 24, -9}, {1, 0, 10}, {30, 9, 7}, {1000, 24, 9}, {20, 24, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HXEmployeeVO::salaryTerm(c.salary, c.fair), c.term) << c.salary << " against " << c.fair;
}

TEST(SalaryFairness, UnpaidEmployeeLosesAllLoyalty) {
    HXEmployeeVO vo;
    vo.minjie = vo.jisuan = vo.chuyi = vo.meili = 60;
    vo.xiangxinli = 85;
    vo.xinzi = 0;
    // A salary of 0 could not serve as divisor for the term; the change is instead the whole
    // loyalty, negated.
    EXPECT_EQ(vo.loyaltyChange(300), -85);
    vo.xinzi = 48;
    // 48 against a fair 24 gives a term of 5.
    EXPECT_EQ(vo.loyaltyChange(300), 5);
}

TEST(EmployeeRecord, CandidateAsksTheFairSalaryAndStartsLoyal) {
    HXDetailedEmployeeVO entry;
    entry.id = 7;
    entry.name = "周掌柜";
    entry.head = 114;
    entry.body = 701;
    entry.type = 2;
    entry.minjie = entry.jisuan = entry.chuyi = entry.meili = 60;
    entry.intro = "x";
    auto vo = HXEmployeeVO::create(3, &entry, 1000);
    // The new record takes neither the entry's id 7 nor the 3 passed to create.
    EXPECT_EQ(vo->id, 0);
    EXPECT_EQ(vo->name, "周掌柜");
    EXPECT_EQ(vo->type, eEmployeeType::ZhangGui);
    EXPECT_EQ(vo->typeToday, eEmployeeType::ZhangGui);
    // Skills of 60 at an average profit of 1000 make 60, the fair salary.
    EXPECT_EQ(vo->xinzi, 60);
    EXPECT_EQ(vo->xiangxinli, 99);
    EXPECT_EQ(vo->intro, "x");
    EXPECT_FALSE(vo->isFired || vo->isQuiting || vo->isHired);
}

TEST(EmployeeRecord, LoyaltyIsCappedAndResignsBelowSeventy) {
    HXEmployeeVO vo;
    // Loyalty is cut at 100 but has no lower bound, so -5 stays. 70 is the lowest value that does
    // not make the employee quit.
    const struct { int set, loyalty; bool quitting; } cases[] = {
        {120, 100, false}, {70, 70, false}, {69, 69, true}, {0, 0, true}, {-5, -5, true},
    };
    for (const auto& c : cases) {
        vo.setXiangxinli(c.set);
        EXPECT_EQ(vo.xiangxinli, c.loyalty);
        EXPECT_EQ(vo.isQuiting, c.quitting) << c.set;
    }
}

} // namespace
