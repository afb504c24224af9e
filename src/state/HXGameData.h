#pragma once
// The game state: the single owner of everything the game remembers, and of the rules that change
// it. Every change is written to the save at once, then announced by its event (app/Notifications.h),
// so a listener that reads the save already sees the new value.
//
// One source per domain: HXGameData.cpp (core), HXGameDataCalendar.cpp, HXGameDataStats.cpp, and the
// staff, food, furniture-and-props and day-start sources beside them.

#include "save/HXExtVO.h"
#include "save/UTSaveGame.h"
#include "state/HXHistoryVO.h"

#include "engine/EventDispatcher.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pel {
class EventData;
}

class HXGameData : public UTSaveGame {
public:
    // ---------------------------------------------------------------- core

    // The game state, created (and initialised) on first use.
    static HXGameData* getInstance();
    // Ends the game state (tests, and the end of the process); the next getInstance starts afresh.
    static void destroyInstance();

    HXGameData(const HXGameData&) = delete;
    HXGameData& operator=(const HXGameData&) = delete;
    ~HXGameData() override;

    // Opens the save (starting a new game when there is none) and listens to the customers' events.
    bool init() override;
    // After a rewind has replaced the save: checks it again and empties what the loads rebuild.
    void restart();
    void setupStarterData() override;

    // The restaurant record and the expansion levels.
    void loadResturantData();
    int getLevel() const { return level; }
    int getCash() const { return cash; }
    int getRenQi() const { return renqi; }
    const std::string& getName() const { return name; }
    void setLevel(int value);
    void setCash(int value);
    void setRenQi(int value); // never below 0
    void setName(const std::string& value);

    static constexpr int kMaxLevel = 11;
    int resturantExpandPrice(int toLevel) const;
    int resturantExpandRenqi(int toLevel) const;
    // Expands the premises by one level, spending cash and popularity; refuses with a notice.
    void kuoJian();
    // Prize money of a story event: cash and income rise, net profit does not.
    void addPrizeCash(int amount);

    bool isTurbo() const { return turbo; }
    void setTurbo(bool on) { turbo = on; }

    // Ext records: small name-to-number maps kept in the save's "ext" table (row 1: the unlocks).
    void loadExtData();
    // The record of `id`; created empty and stored when there is none.
    HXExtVO* getExtData(int id);
    void modifyExtData(HXExtVO* vo);

    // ---------------------------------------------------------------- calendar

    static constexpr int kDayEndMinute = 780;  // 22:00; minute 0 is 9:00
    static constexpr int kClosingMinute = 720; // 21:00: no new customers

    // What the day is doing in this run; not saved (derived again at start-up from the flags).
    enum DayPhase { kPhaseNotStarted = 0, kPhasePreparation = 1, kPhaseBusiness = 2, kPhaseClosing = 3 };

    void loadDayTime();
    void saveDayTime();
    int getToday() const { return day; }
    int getMinutes() const { return minute; }
    void setToday(int newDay, int newMinute);
    void nextDay();
    void tickMinute();
    std::string getClockTime() const;
    std::string getWeekday() const;
    bool getIsYingye() const { return isYingye; }
    bool getHasPaidGongZi() const { return hasPaidGongZi; }
    void setIsYingye(bool flag);
    void setHasPaidGongZi(bool flag);
    long getRealTimestamp() const { return realTimestamp; }
    int getDayPhase() const { return dayPhase; }
    void setDayPhase(int phase) { dayPhase = phase; }
    // Business begins / ends.
    void startDay();
    void endDay();
    // Rebuilds the derived state of a day whose wages were paid in an earlier run.
    void recoveryDay();

    // The clock text of a business minute ("9:00" .. "22:00") and the weekday key of a day.
    static std::string clockTimeOf(int minuteOfDay);
    static std::string weekdayKeyOf(int dayNumber);

    // ---------------------------------------------------------------- statistics

    void loadStats();
    void saveStatsToday();
    int addStatsToday();
    // Net profit of the seven days before today, divided by six.
    int getAverageChunlirun() const;
    HXHistoryVO* getStatsToday() const { return statsToday; }
    void setStatsToday(HXHistoryVO* record) { statsToday = record; }
    // The record of `dayNumber`, or nullptr.
    HXHistoryVO* getStats(int dayNumber) const;
    const std::map<int, std::unique_ptr<HXHistoryVO>>& getStatsByDay() const { return statsByDay; }

    // ---------------------------------------------------------------- staff

    // ---------------------------------------------------------------- food

    // ---------------------------------------------------------------- furniture and props

    // ---------------------------------------------------------------- day start

protected:
    HXGameData() = default;

private:
    // ---------------------------------------------------------------- core

    // What a new run and a restart clear alike.
    void clearDayState();
    void listenToCustomers();
    void onBaixingRunAway(const pel::EventData& data);
    void onBaixingAddRenqi(const pel::EventData& data);
    void onBaixingMinusRenqi(const pel::EventData& data);
    void onDelivered(const pel::EventData& data);
    void onBaixingJieZhang(const pel::EventData& data);
    void onBaixingEnter(const pel::EventData& data);
    void saveResturantColumn(const char* column, int value);

    int level = 0;
    int cash = 0;
    std::string name;
    int renqi = 0;
    std::map<int, int> expandPrice; // target level -> cash needed and spent
    std::map<int, int> expandRenqi; // target level -> popularity needed and spent
    bool turbo = false;
    std::map<int, std::unique_ptr<HXExtVO>> extById;
    std::vector<pel::EventDispatcher::ListenerId> listeners;

    // ---------------------------------------------------------------- calendar

    int day = 0;
    int minute = 0;
    bool isYingye = false;
    bool hasPaidGongZi = false;
    long realTimestamp = 0;
    int dayPhase = kPhaseNotStarted;

    // ---------------------------------------------------------------- statistics

    void writeStatsColumns(const HXHistoryVO& record, bool asInsert);

    std::map<int, std::unique_ptr<HXHistoryVO>> statsByDay;
    HXHistoryVO* statsToday = nullptr;

    // ---------------------------------------------------------------- staff

    // ---------------------------------------------------------------- food

    // ---------------------------------------------------------------- furniture and props

    // ---------------------------------------------------------------- day start
};
