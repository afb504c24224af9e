// The calendar: the day, the business minute, how far the day has come, and their texts.

#include "state/HXGameData.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "save/UTSaveSchema.h"

#include "engine/Log.h"

#include <algorithm>
#include <ctime>

void HXGameData::loadDayTime() {
    const UTSaveTable row = selectRow("day", 1);
    if (row.rowCount() == 0) {
        if (row.ok()) repairDayRow(); // the table is there, its row is not
        return;
    }
    day = row.intIn(0, "day", 1, UTSaveSchema::kMaxDay);
    minute = row.intIn(0, "minute", 0, kDayEndMinute);
    isYingye = row.boolValue(0, "isYingye");
    hasPaidGongZi = row.boolValue(0, "hasPaidGongZi");
    realTimestamp = row.longValue(0, "realTimestamp");
}

void HXGameData::repairDayRow() {
    // A day's record is opened when its wages are paid: the last one says which day had begun. Playing
    // that day again would count its guests and takings twice; the game goes on with the next one.
    const int lastRecorded =
        std::clamp(query("SELECT max(id) FROM stats").intValue(0, 0), 0, UTSaveSchema::kMaxDay - 1);
    day = lastRecorded + 1;
    minute = 0;
    isYingye = false;
    hasPaidGongZi = false;
    insertBegin("day");
    insertAddKVPair("id", 1);
    insertCommit();
    saveDayTime();
    pel::log("Save: the day row was missing; rebuilt as the start of day %d, after the last in the statistics", day);
}

void HXGameData::saveDayTime() {
    realTimestamp = static_cast<long long>(std::time(nullptr));
    updateBegin("day");
    updateWhereId(1);
    updateAddKVPair("day", day);
    updateAddKVPair("minute", minute);
    updateAddKVPair("isYingye", isYingye);
    updateAddKVPair("hasPaidGongZi", hasPaidGongZi);
    updateAddKVPair("realTimestamp", realTimestamp);
    updateCommit();
}

void HXGameData::setToday(int newDay, int newMinute) {
    day = newDay;
    minute = newMinute;
    saveDayTime();
    notify::post(notify::N_GAMEDATA_TODAY_CHANGED);
    notify::post(notify::N_GAMEDATA_CLOCK_CHANGED);
}

void HXGameData::nextDay() {
    {
        const Batch writes(*this); // the new day and the statistics pruned in one commit
        isYingye = false;
        hasPaidGongZi = false;
        setToday(day + 1, 0);
        pruneStats();
    }
    // Saved first, so the backup holds the new day at its very beginning.
    UTSaveGame::backupActiveSaveInBackground(day);
}

void HXGameData::tickMinute() {
    ++minute;
    notify::post(notify::N_GAMEDATA_CLOCK_CHANGED);
}

std::string HXGameData::clockTimeOf(int minuteOfDay) {
    return UTLanguage::fill("%d:%02d", {minuteOfDay / 60 + 9, minuteOfDay % 60});
}

namespace {
int weekdayOf(int dayNumber) { return ((dayNumber % 7) + 7) % 7; } // 0 Sunday .. 6 Saturday
} // namespace

std::string HXGameData::weekdayKeyOf(int dayNumber) { return "星期" + std::to_string(weekdayOf(dayNumber)); }
std::string HXGameData::shortWeekdayKeyOf(int dayNumber) { return "周" + std::to_string(weekdayOf(dayNumber)); }

std::string HXGameData::getClockTime() const { return clockTimeOf(minute); }

std::string HXGameData::getWeekday() const { return UTLanguage::getLocalizedString(weekdayKeyOf(day)); }

void HXGameData::setIsYingye(bool flag) {
    isYingye = flag;
    saveColumn("day", 1, "isYingye", flag);
}

void HXGameData::setHasPaidGongZi(bool flag) {
    hasPaidGongZi = flag;
    saveColumn("day", 1, "hasPaidGongZi", flag);
}

void HXGameData::startDay() {
    if (!statsToday) recoveryDay();
    validateTodayEmployeeInfo();
    dayPhase = kPhaseBusiness;
    setIsYingye(true);
}

void HXGameData::endDay() {
    saveStatsToday();
    // The day's writes go into the save itself, so the log beside it stays small.
    checkpointInBackground();
}

void HXGameData::recoveryDay() {
    statsToday = getStats(day);
    if (!statsToday) {
        // The day's record never reached the save (a failed write): open a fresh one, so that the
        // rest of the day is still booked.
        auto record = std::make_unique<HXHistoryVO>();
        record->id = day;
        statsToday = (statsByDay[day] = std::move(record)).get();
        addStatsToday();
    }
    notify::post(notify::N_DESC_OUT, UTLanguage::getLocalizedFormat("发了工资%d", {statsToday->gongzi}));
    calcTodayRencaiList();
    calcTodayShiCaiPrice();
    calcTodayCaiYaos(false);
}
