#pragma once
// One employee of the roster, or a candidate of today's talent market (id 0). Mirrors one row of
// the save's "employee" table; `intro` is catalogue text and is not stored.

#include <memory>
#include <string>

struct HXDetailedEmployeeVO;

enum class eEmployeeType : int {
    XiaoEr = 1,   // waiter: agility matters
    ZhangGui = 2, // cashier at the counter
    ChuShi = 3,   // chef: cooking matters
    ZaYi = 4,     // handyman: charm matters
};

class HXEmployeeVO {
public:
    static constexpr int kQuitBelow = 70;   // loyalty under this means the employee is resigning
    static constexpr int kSkillCap = 100;   // skills and loyalty are capped here when saved
    static constexpr int kStartLoyalty = 99;

    int id = 0;
    eEmployeeType type = eEmployeeType::XiaoEr;
    eEmployeeType typeToday = eEmployeeType::XiaoEr;
    int head = 0;
    int body = 0;
    std::string name = "还没起名";
    std::string intro;
    int xinzi = 0;
    int minjie = 0;
    int jisuan = 0;
    int chuyi = 0;
    int meili = 0;
    int xiangxinli = kStartLoyalty;
    int xiangxinliPlusByTiaoXin = 0;
    bool isFired = false;
    bool isQuiting = false;
    bool isHired = false;

    // A candidate drawn from a catalogue entry, asking the fair salary for the given average daily
    // net profit. The level is not used.
    static std::unique_ptr<HXEmployeeVO> create(int level, const HXDetailedEmployeeVO* entry,
                                                int averageProfit);

    // Loyalty is capped at 100; below 70 the employee is resigning.
    void setXiangxinli(int value);
    // Starts working as `job` today, in that job's uniform when the job is a new one.
    void startJobToday(eEmployeeType job);
    // The uniform of a job (bodies 80x waiter, 81x cashier, 82x chef, 83x handyman), keeping the
    // variant of `body` when it is a uniform already.
    static int uniformOf(eEmployeeType job, int body);

    // What the four skills are worth per day when the restaurant makes `averageProfit` a day.
    static int fairSalary(int minjie, int jisuan, int chuyi, int meili, int averageProfit);
    int fairSalary(int averageProfit) const { return fairSalary(minjie, jisuan, chuyi, meili, averageProfit); }
    // The daily loyalty change a salary brings against the fair salary: -9..9 (salary >= 1).
    static int salaryTerm(int salary, int fair);
    // Today's change for this employee: the term, or minus the loyalty when unpaid.
    int loyaltyChange(int averageProfit) const;
};
