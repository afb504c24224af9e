#pragma once
// One game day's accounts: money in and out, wages, net profit, the cash at the last save, the
// customers counted and the ingredients used. One row of the save's "stats" table, id = day.

#include <array>

class HXHistoryVO {
public:
    static constexpr int kShiCaiCount = 10; // ingredients 1..10 have a usage column each

    int id = 0;         // the day
    int shouru = 0;     // income: bills and prizes
    int zhichu = 0;     // expenses: wages and purchases
    int gongzi = 0;     // wages paid at the day start
    int chunlirun = 0;  // net profit, a running sum
    int zijin = 0;      // cash at the last save of the record
    int clientCount = 0;
    int deliveredClientCount = 0;
    int runAwayClientCount = 0;
    int employeeCount = 0; // employees paid at the day start
    std::array<int, kShiCaiCount> useShiCai{}; // useShiCai[0] is ingredient 1

    // Money in: income and net profit rise. Money out: expenses rise, net profit falls.
    void addIncome(int amount) {
        shouru += amount;
        chunlirun += amount;
    }
    void addSpending(int amount) {
        zhichu += amount;
        chunlirun -= amount;
    }
    // Ingredients outside 1..10 have no column and are not counted.
    void addShiCaiUse(int shicaiId, int amount) {
        if (shicaiId >= 1 && shicaiId <= kShiCaiCount) useShiCai[static_cast<std::size_t>(shicaiId - 1)] += amount;
    }
};
