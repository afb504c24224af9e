// The daily accounts: one record per game day, kept in the save for a week.

#include "state/HXGameData.h"

#include "save/UTSaveGame.h"
#include "save/UTSaveSchema.h"

#include <array>
#include <string>

namespace {

constexpr const auto& kValueColumns = UTSaveSchema::kStatsValueColumns;

constexpr int kDaysKept = 7; // the days before today whose records stay in the save

// The record's fields in the order of kValueColumns, for reading and writing alike.
std::array<int*, 19> fieldsOf(HXHistoryVO& r) {
    static_assert(9 + HXHistoryVO::kShiCaiCount == kValueColumns.size());
    std::array<int*, 19> fields{&r.shouru,
                                &r.zhichu,
                                &r.gongzi,
                                &r.chunlirun,
                                &r.zijin,
                                &r.clientCount,
                                &r.deliveredClientCount,
                                &r.runAwayClientCount,
                                &r.employeeCount};
    for (std::size_t i = 0; i < r.useShiCai.size(); ++i)
        fields[9 + i] = &r.useShiCai[i];
    return fields;
}

} // namespace

void HXGameData::loadStats() {
    statsByDay.clear();
    statsToday = nullptr;
    pruneStats();
    const UTSaveTable rows = save_->query("SELECT * FROM stats");
    for (int r = 0; r < rows.rowCount(); ++r) {
        auto record = std::make_unique<HXHistoryVO>();
        record->id = rows.intValue(r, "id");
        const std::array<int*, 19> fields = fieldsOf(*record);
        // The first five are money (income, spending, wages, profit, cash), the rest counts.
        for (std::size_t i = 0; i < kValueColumns.size(); ++i)
            *fields[i] = i < 5 ? rows.intIn(r, kValueColumns[i], -UTSaveSchema::kMaxMoney, UTSaveSchema::kMaxMoney)
                               : rows.intIn(r, kValueColumns[i], 0, UTSaveSchema::kMaxCount);
        const int id = record->id;
        statsByDay[id] = std::move(record);
    }
}

void HXGameData::pruneStats() {
    const int oldestKept = day - kDaysKept;
    save_->execSql("DELETE FROM stats WHERE id<?", {static_cast<long long>(oldestKept)});
    statsByDay.erase(statsByDay.begin(), statsByDay.lower_bound(oldestKept));
}

void HXGameData::saveStatsToday() {
    if (!statsToday) return; // before the day start there is no record to book into
    statsToday->zijin = cash;
    const std::array<int*, 19> fields = fieldsOf(*statsToday);
    save_->updateBegin("stats");
    save_->updateWhereId(statsToday->id);
    for (std::size_t i = 0; i < kValueColumns.size(); ++i) save_->updateAddKVPair(kValueColumns[i], *fields[i]);
    save_->updateCommit();
}

int HXGameData::addStatsToday() {
    if (!statsToday) return 0;
    statsToday->zijin = cash;
    const std::array<int*, 19> fields = fieldsOf(*statsToday);
    save_->insertBegin("stats");
    save_->insertAddKVPair("id", statsToday->id);
    for (std::size_t i = 0; i < kValueColumns.size(); ++i) save_->insertAddKVPair(kValueColumns[i], *fields[i]);
    return save_->insertCommit();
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
