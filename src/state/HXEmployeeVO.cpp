/*
 * Fills an employee from a catalogue entry and works out the rules of pay, loyalty and uniform.
 * The fair salary follows from the four skills and the average profit; it is the first salary and
 * the yardstick for later loyalty changes.
 */
#include "state/HXEmployeeVO.h"

#include "state/HXDetailedEmployeeVO.h"

#include <algorithm>

// A null entry gives an employee with default values, not a null pointer. The salary is set last
// because it is computed from the skills copied before it.
std::unique_ptr<HXEmployeeVO> HXEmployeeVO::create(int, const HXDetailedEmployeeVO* entry,
                                                   int averageProfit) {
    auto vo = std::make_unique<HXEmployeeVO>();
    if (!entry) return vo;
    vo->name = entry->name;
    vo->head = entry->head;
    vo->body = entry->body;
    vo->type = static_cast<eEmployeeType>(entry->type);
    vo->typeToday = vo->type;
    vo->minjie = entry->minjie;
    vo->jisuan = entry->jisuan;
    vo->chuyi = entry->chuyi;
    vo->meili = entry->meili;
    vo->intro = entry->intro;
    vo->xinzi = vo->fairSalary(averageProfit);
    return vo;
}

void HXEmployeeVO::setXiangxinli(int value) {
    // Capped at the top only. The quitting flag is worked out anew, so regained loyalty clears it.
    xiangxinli = std::min(value, kSkillCap);
    isQuiting = xiangxinli < kQuitBelow;
}

// Single precision on purpose: the market's asking prices are defined by these float results.
int HXEmployeeVO::fairSalary(int minjie, int jisuan, int chuyi, int meili, int averageProfit) {
    // Skills 50, 60, 70 and 81 average to 65 after dropping the remainder; with a profit of 1050
    // the worth is 68.25, so 68. Profits under 400 count as 400.
    const int skill = (minjie + jisuan + chuyi + meili) / 4;
    const float worth = static_cast<float>(skill) / 1000.0f * static_cast<float>(std::max(averageProfit, 400));
    return static_cast<int>(worth);
}

int HXEmployeeVO::salaryTerm(int salary, int fair) {
    // Salary 100 against a fair 68 gives 3.2, so 3; salary 50 against 100 gives -10, held at -9.
    // The salary must not be zero, which loyaltyChange() ensures.
    const float term = 10.0f * static_cast<float>(salary - fair) / static_cast<float>(salary);
    return std::max(static_cast<int>(term), -9);
}

int HXEmployeeVO::loyaltyChange(int averageProfit) const {
    // Without pay the change cancels the whole loyalty.
    if (xinzi < 1) return -xiangxinli;
    return salaryTerm(xinzi, fairSalary(averageProfit));
}

void HXEmployeeVO::startJobToday(eEmployeeType job) {
    // `type` stays as it was; a repeated call with the same job leaves the body alone.
    if (job != typeToday) body = uniformOf(job, body);
    typeToday = job;
}

int HXEmployeeVO::uniformOf(eEmployeeType job, int body) {
    constexpr int kFirstUniform = 800, kLastUniform = 839, kVariants = 2;
    const int jobIndex = static_cast<int>(job) - 1;
    if (jobIndex < 0 || jobIndex > 3) return body;
    // The last digit is the variant and is kept across jobs: body 812 in job 3 becomes 822. A body
    // that is no uniform, such as 305, gets variant 1, here 821.
    const bool uniform = body >= kFirstUniform && body <= kLastUniform && body % 10 >= 1 && body % 10 <= kVariants;
    return kFirstUniform + 10 * jobIndex + (uniform ? body % 10 : 1);
}
