// The daily accounts: one record per game day, kept in the save for a week.

#include "state/HXGameData.h"

#include <array>
#include <string>

namespace {

// The nineteen value columns of "stats", in the table's order (id comes first).
constexpr std::array<const char*, 19> kValueColumns{
    "shouru",     "zhichu",     "gongzi",     "chunlirun",  "zijin",      "clientCount", "deliveredClientCount",
    "runAwayClientCount", "employeeCount", "useShiCai1", "useShiCai2", "useShiCai3", "useShiCai4", "useShiCai5",
    "useShiCai6", "useShiCai7", "useShiCai8", "useShiCai9", "useShiCai10"};

constexpr int kDaysKept = 7; // the days before today whose records stay in the save

std::array<int, 19> valuesOf(const HXHistoryVO& r) {
    std::array<int, 19> v{r.shouru, r.zhichu, r.gongzi, r.chunlirun, r.zijin, r.clientCount, r.deliveredClientCount,
                          r.runAwayClientCount, r.employeeCount};
    for (int i = 0; i < HXHistoryVO::kShiCaiCount; ++i) v[static_cast<std::size_t>(9 + i)] = r.useShiCai[static_cast<std::size_t>(i)];
    return v;
}

} // namespace

void HXGameData::loadStats() {
    statsByDay.clear();
    statsToday = nullptr;
    execSql("DELETE FROM stats WHERE id<?", {static_cast<long long>(day - kDaysKept)});
    const UTSaveTable rows = query("SELECT * FROM stats");
    for (int r = 0; r < rows.rowCount(); ++r) {
        auto record = std::make_unique<HXHistoryVO>();
        record->id = rows.intValue(r, 0);
        int* fields[] = {&record->shouru, &record->zhichu, &record->gongzi, &record->chunlirun, &record->zijin,
                         &record->clientCount, &record->deliveredClientCount, &record->runAwayClientCount,
                         &record->employeeCount};
        int column = 1;
        for (int* field : fields) *field = rows.intValue(r, column++);
        for (int& used : record->useShiCai) used = rows.intValue(r, column++);
        const int id = record->id;
        statsByDay[id] = std::move(record);
    }
}

void HXGameData::saveStatsToday() {
    if (!statsToday) return; // before the day start there is no record to book into
    statsToday->zijin = cash;
    const std::array<int, 19> values = valuesOf(*statsToday);
    updateBegin("stats");
    updateWhereId(statsToday->id);
    for (std::size_t i = 0; i < kValueColumns.size(); ++i) updateAddKVPair(kValueColumns[i], values[i]);
    updateCommit();
}

int HXGameData::addStatsToday() {
    if (!statsToday) return 0;
    statsToday->zijin = cash;
    const std::array<int, 19> values = valuesOf(*statsToday);
    insertBegin("stats");
    insertAddKVPair("id", statsToday->id);
    for (std::size_t i = 0; i < kValueColumns.size(); ++i) insertAddKVPair(kValueColumns[i], values[i]);
    return insertCommit();
}

HXHistoryVO* HXGameData::getStats(int dayNumber) const {
    auto it = statsByDay.find(dayNumber);
    return it == statsByDay.end() ? nullptr : it->second.get();
}

int HXGameData::getAverageChunlirun() const {
    int sum = 0;
    for (int d = day - kDaysKept; d < day; ++d)
        if (const HXHistoryVO* record = getStats(d)) sum += record->chunlirun;
    return sum / 6; // six, not seven: the loyalty rule is tuned to this
}
