// The calendar: the day, the business minute, how far the day has come, and their texts.

#include "state/HXGameData.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "progress/HXPoChanController.h"

#include <ctime>

void HXGameData::loadDayTime() {
    const UTSaveTable row = selectRow("day", 1);
    if (row.rowCount() == 0) return;
    day = row.intValue(0, 1);
    minute = row.intValue(0, 2);
    isYingye = row.boolValue(0, 3);
    hasPaidGongZi = row.boolValue(0, 4);
    realTimestamp = row.longValue(0, 5);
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
    isYingye = false;
    hasPaidGongZi = false;
    setToday(day + 1, 0);
    // Saved first, so the backup holds the new day at its very beginning.
    HXPoChanController::getInstance()->backupSave(day);
}

void HXGameData::tickMinute() {
    ++minute;
    notify::post(notify::N_GAMEDATA_CLOCK_CHANGED);
}

std::string HXGameData::clockTimeOf(int minuteOfDay) {
    return UTLanguage::fill("%d:%02d", {minuteOfDay / 60 + 9, minuteOfDay % 60});
}

std::string HXGameData::weekdayKeyOf(int dayNumber) { return "星期" + std::to_string(((dayNumber % 7) + 7) % 7); }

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

void HXGameData::endDay() { saveStatsToday(); }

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
