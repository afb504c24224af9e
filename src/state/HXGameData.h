#pragma once
// The game state: the single owner of everything the game remembers, and of the rules that change
// it. Every change is written to the save at once, then announced by its event (app/Notifications.h),
// so a listener that reads the save already sees the new value.
//
// One source per domain: HXGameData.cpp (core), HXGameDataCalendar.cpp, HXGameDataStats.cpp, and the
// staff, food, furniture-and-props, story and day-start sources beside them.

#include "save/HXExtVO.h"
#include "state/CaiYaoVO.h"
#include "state/HXDaoJuVO.h"
#include "state/HXDetailedDaoJuVO.h"
#include "state/HXDetailedEmployeeVO.h"
#include "state/HXDetailedStaticItemVO.h"
#include "state/HXEmployeeVO.h"
#include "state/HXHistoryVO.h"
#include "state/HXJuQingVO.h"
#include "state/HXStaticItemVO.h"
#include "state/ShiCaiVO.h"

#include "engine/PropertyList.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HXCatalogueEntry;
class HXLedger;
class UTSaveGame;

namespace pel {
class EventData;
class Subscription;
}

// The game state. The game makes one (a tool or a test may make its own) and hands it to whoever
// works with it. It owns the save it writes to.
class HXGameData {
public:
    // ---------------------------------------------------------------- core

    // Opens the save (opening, checking, upgrading or creating it) and listens to the customers' events.
    HXGameData();
    // The game's start-up: reads every table and content file in the game's fixed order, then
    // applies the stored sound switches.
    void startGameState();

    HXGameData(const HXGameData&) = delete;
    HXGameData& operator=(const HXGameData&) = delete;
    ~HXGameData();

    // Opens the save (starting a new game when there is none) and listens to the customers' events.
    bool init();
    // After a rewind has replaced the save: checks it again and empties what the loads rebuild.
    void restart();
    // The save the state is written to: its backups, its notices and its session (the rewind, the
    // shell and the save's own tests reach it here).
    UTSaveGame& save() const { return *save_; }
    // The restaurant's money: every sale and payment goes through it.
    HXLedger& ledger() const { return *ledger_; }

    // The restaurant record and the expansion levels.
    void loadResturantData();
    int getLevel() const { return level; }
    int getCash() const { return cash; }
    int getRenQi() const { return renqi; }
    const std::string& getName() const { return name; }
    void setLevel(int value);
    // The cash as it stands, outside the books (a test's or a tool's set-up): the game's own money
    // moves through the ledger.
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
    // Ext row 1 is the guide's record; the guide leads the first kGuideDays days.
    static constexpr int kGuideRecord = 1;
    static constexpr int kGuideDays = 3;
    static constexpr int kGuidePhrases = 13; // the guide's last phrase
    void loadExtData();
    // The record of `id`; created empty and stored when there is none.
    HXExtVO* getExtData(int id);
    // Writes a record's values to its row (inserting the row for a record the map does not hold).
    void modifyExtData(HXExtVO* vo);
    // Whether the unlock record (ext row 1) holds 1 for a feature's key; an absent key is not added.
    bool isUnlocked(const std::string& key);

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
    long long getRealTimestamp() const { return realTimestamp; }
    DayPhase getDayPhase() const { return dayPhase; }
    void setDayPhase(DayPhase phase) { dayPhase = phase; }
    // Business begins / ends.
    void startDay();
    void endDay();
    // Rebuilds the derived state of a day whose wages were paid in an earlier run.
    void recoveryDay();

    // The clock text of a business minute ("9:00" .. "22:00") and the weekday key of a day.
    static std::string clockTimeOf(int minuteOfDay);
    static std::string weekdayKeyOf(int dayNumber);
    static std::string shortWeekdayKeyOf(int dayNumber); // the name under a chart's column

    // ---------------------------------------------------------------- statistics

    void loadStats();
    // Removes the records of the days before the last week, from memory and the save.
    void pruneStats();
    void saveStatsToday();
    // Inserts today's record as a new row; returns the row id.
    int addStatsToday();
    // Net profit of the seven days before today, divided by six.
    int getAverageChunlirun() const;
    HXHistoryVO* getStatsToday() const { return statsToday; }
    void setStatsToday(HXHistoryVO* record) { statsToday = record; }
    // The record of `dayNumber`, or nullptr.
    HXHistoryVO* getStats(int dayNumber) const;
    const std::map<int, std::unique_ptr<HXHistoryVO>>& getStatsByDay() const { return statsByDay; }

    // ---------------------------------------------------------------- staff

    // The working day's staff figures the actors read, recomputed when business opens.
    struct HXStaffSummary {
        int xiaoErCount = 0;       // waiters today, new hires included
        int activeXiaoErCount = 0; // waiters working today
        int xiaoErMinjieSum = 0;
        int xiaoErMinjieAvg = 0;
        int activeChuShiCount = 0;
        int chuShiChuyiSum = 0;
        int chuShiChuyiAvg = 0;
        int zaYiCount = 0;
        int activeZaYiCount = 0;
        int zaYiMeiliSum = 0;
    };

    void loadEmployeeData();
    // The catalogue is read once; the unlocked special talents on every call.
    void loadRencaiList();
    HXEmployeeVO* addEmployee(std::unique_ptr<HXEmployeeVO> vo);
    // Caps skills and loyalty at 100 and writes the whole record.
    void modifyEmployee(HXEmployeeVO* vo);
    HXEmployeeVO* getEmployee(int id) const;
    const std::vector<std::unique_ptr<HXEmployeeVO>>& getEmployees() const { return employees; }
    // Works at once during preparation, else from the next morning.
    void changeEmployeeType(HXEmployeeVO* vo, eEmployeeType type);
    // Replaces today's loyalty change by the one the new salary brings; the employee answers.
    void changeEmployeeXinzi(HXEmployeeVO* vo, int xinzi);
    // Fired employees work on until the next morning.
    void fireEmployee(HXEmployeeVO* vo);
    // Someone is resigning, or a job has nobody.
    bool isEmployeeWarning() const;
    void calcTodayRencaiList();
    const std::vector<std::unique_ptr<HXEmployeeVO>>& getTodayRencais() const { return todayRencais; }
    // Hires a candidate of today's list from tomorrow; nullptr when it is not on the list.
    HXEmployeeVO* recruitEmployee(HXEmployeeVO* candidate);
    // Hires and pays at once, working today; nullptr (with a notice when the cash is short).
    HXEmployeeVO* recruitInstantEmployee(HXEmployeeVO* candidate);
    HXEmployeeVO* recruitInstantEmployee(std::unique_ptr<HXEmployeeVO> vo);
    void validateTodayEmployeeInfo();
    const HXStaffSummary& getStaffSummary() const { return staffSummary; }
    // A special talent joins the market from the next draw on.
    void unlockSpecialRencai(int id);
    const std::vector<int>& getUnlockedSpecialIds() const { return unlockedSpecialIds; }

    // ---------------------------------------------------------------- food

    void loadShiCai();
    void loadActiveCaiYao();
    ShiCaiVO* getShiCai(int id) const;
    const std::map<int, std::unique_ptr<ShiCaiVO>>& getShiCaiMap() const { return shiCaiMap; }
    const std::vector<std::unique_ptr<CaiYaoVO>>& getCaiYaoList() const { return caiYaoList; }
    const std::vector<CaiYaoVO*>& getActiveCaiYaoList() const { return activeCaiYaoList; }
    const std::map<int, CaiYaoVO*>& getActiveCaiYaoMap() const { return activeCaiYaoMap; }
    void calcTodayShiCaiPrice();
    // Re-validates every dish (announcing finished research when asked) and rebuilds the menu.
    void calcTodayCaiYaos(bool announce);
    // False when no dish has that id.
    bool fillActiveCaiYao(int id, int startDevDate);
    // The next dish to research of every ingredient that has one.
    std::vector<CaiYaoVO*> getUpgradeCaidan() const;
    // A dish of today's menu, or nullptr when nothing can be cooked.
    CaiYaoVO* getRandomCaiYao() const;
    bool isShiCaiWarning() const;
    void useShiCai(int id, int amount);
    void addShiCaiOwnCount(int id, int delta);
    bool finishBuyShiCai(ShiCaiVO* vo, int count);
    bool canYanFa() const { return yanFaAvailable; }
    bool upgradeCaiYao(CaiYaoVO* dish);

    // ---------------------------------------------------------------- furniture and props

    void loadStaticItems();
    const std::vector<std::unique_ptr<HXDetailedStaticItemVO>>& getDetailedStaticItems() const { return detailedStaticItems; }
    const std::vector<std::unique_ptr<HXStaticItemVO>>& getStaticItems() const { return staticItems; }
    const std::vector<HXStaticItemVO*>& getTableItems() const { return tableItems; }
    const std::vector<HXStaticItemVO*>& getSeatItems() const { return seatItems; }
    const std::vector<HXStaticItemVO*>& getChufangItems() const { return chufangItems; }
    const std::vector<HXStaticItemVO*>& getGuitaiItems() const { return guitaiItems; }
    const std::vector<HXStaticItemVO*>& getDecorationItems() const { return decorationItems; }
    int getPairedSeatCount() const { return pairedSeatCount; }
    void pairTableSeats();
    void unpairTableSeats();
    HXStaticItemVO* addStaticItem(std::unique_ptr<HXStaticItemVO> vo);
    void modifyStaticItem(HXStaticItemVO* vo);
    // Unlists the piece and deletes its row; the record is handed back so that it stays valid
    // until the caller has taken its picture off the map.
    std::unique_ptr<HXStaticItemVO> delStaticItem(int id);
    HXStaticItemVO* addStaticItemSample(std::unique_ptr<HXStaticItemVO> sample);
    std::unique_ptr<HXStaticItemVO> delStaticItemSample();
    // Pays for the piece through the ledger and stores it; nullptr, nothing written, when the cash
    // does not cover it.
    HXStaticItemVO* finishBuyStaticItem(const HXDetailedStaticItemVO* entry, std::unique_ptr<HXStaticItemVO> piece);
    // Refunds half the catalogue price and removes the piece (handed back as by delStaticItem).
    std::unique_ptr<HXStaticItemVO> sellStaticItem(HXStaticItemVO* piece);

    void loadDaoJuList();
    const std::map<int, HXDetailedDaoJuVO>& getDetailedDaoJuMap() const { return detailedDaoJuMap; }
    const HXDetailedDaoJuVO* getDetailedDaoJu(int detailedId) const;
    const std::vector<std::unique_ptr<HXDaoJuVO>>& getDaoJuList() const { return daoJuList; }
    bool buyDaoJu(const HXDetailedDaoJuVO* entry);
    // One more prop; nullptr when the catalogue has no such prop.
    HXDaoJuVO* addDaoJu(int detailedId);
    // The gift's bonuses go to the employee, who answers; the prop is used up.
    void useDaoJu(HXDaoJuVO* prop, HXEmployeeVO* employee);
    void delDaoJu(HXDaoJuVO* prop);

    // ---------------------------------------------------------------- story records

    void loadJuQingData();
    // The saved record of a kind of story, or nullptr before its first save.
    HXJuQingVO* getJuQingData(int type) const;
    // Writes a story's record: updates its row, or on its first save inserts the row and keeps a copy.
    void modifyJuQingData(const HXJuQingVO* vo);

    // ---------------------------------------------------------------- day start

    // Reads everything from the save and the content files, in the order of the scene's start-up.
    void loadGameState();
    // Before every business day; ends with "N_GAMEDATA_CELUE_STARTED" or, bankrupt, "N_GAME_OVER".
    void startDayCelue();

private:
    // The save, telling the state when a new game needs its rows and when progress is not kept.
    class Save;
    friend class HXLedger;
    std::unique_ptr<UTSaveGame> save_;
    std::unique_ptr<HXLedger> ledger_;
    // The rows of a new game, and the backup of its first day.
    void setupStarterData();
    // Posts the save's notice that progress is not being kept, once, and writes it to standard error.
    void onProgressNotKept();

    // ---------------------------------------------------------------- core

    // What a new run and a restart clear alike.
    void clearDayState();
    // Hands each entry of a content list of the current language to `read`, which returns whether it
    // could use it; an entry that is not a dictionary is logged and skipped. A list that cannot be read
    // or leaves no usable entry stops the game with a message naming the file.
    static void readCatalogue(const std::string& file, const std::function<bool(const HXCatalogueEntry&)>& read);
    void listenToCustomers();
    std::vector<pel::Subscription> customerListeners_;
    void onBaixingRunAway(const pel::EventData& data);
    void onBaixingAddRenqi(const pel::EventData& data);
    void onBaixingMinusRenqi(const pel::EventData& data);
    void onDelivered(const pel::EventData& data);
    void onBaixingEnter(const pel::EventData& data);
    // Writes one column of one saved row (made for int, bool and std::string values).
    template <class T> void saveColumn(const char* table, int id, const char* column, const T& value);
    void insertExtRow(const HXExtVO& vo);

    int level = 0;
    int cash = 0;
    std::string name;
    int renqi = 0;
    std::map<int, int> expandPrice; // target level -> cash needed and spent
    std::map<int, int> expandRenqi; // target level -> popularity needed and spent
    bool turbo = false;
    std::map<int, std::unique_ptr<HXExtVO>> extById;

    // ---------------------------------------------------------------- calendar

    // A save without its day row (a damaged or edited file): the row is made again from the
    // statistics, at the start of the last day that has a record, with a log line.
    void repairDayRow();

    int day = 0;
    int minute = 0;
    bool isYingye = false;
    bool hasPaidGongZi = false;
    long long realTimestamp = 0;
    DayPhase dayPhase = kPhaseNotStarted;

    // ---------------------------------------------------------------- statistics

    std::map<int, std::unique_ptr<HXHistoryVO>> statsByDay;
    HXHistoryVO* statsToday = nullptr;

    // ---------------------------------------------------------------- staff

    template <class AddPair> static void forEachEmployeeColumn(const HXEmployeeVO& vo, AddPair&& add);
    // An employee whose body or head has no picture in the loaded character sheet gets a talent's
    // (saved, logged): one bad row must not stop the game at every start.
    void repairLook(HXEmployeeVO& vo);
    bool isEmployed(const HXDetailedEmployeeVO& entry) const;
    std::unique_ptr<HXEmployeeVO> takeTodayRencai(HXEmployeeVO* candidate);
    bool canPayAtOnce(int xinzi);
    HXEmployeeVO* hireAtOnce(std::unique_ptr<HXEmployeeVO> vo);
    void employeeSays(const HXEmployeeVO& vo, const std::string& key);

    using EmployeeList = std::vector<std::unique_ptr<HXEmployeeVO>>;
    EmployeeList employees;
    std::vector<HXDetailedEmployeeVO> rencaiPool; // ordinary talent, reshuffled every day
    std::map<int, HXDetailedEmployeeVO> specialRencaiMap;
    std::vector<int> unlockedSpecialIds;
    std::vector<std::unique_ptr<HXEmployeeVO>> todayRencais;
    HXStaffSummary staffSummary;

    // ---------------------------------------------------------------- food

    std::map<int, std::unique_ptr<ShiCaiVO>> shiCaiMap;
    std::vector<std::unique_ptr<CaiYaoVO>> caiYaoList;
    std::vector<CaiYaoVO*> activeCaiYaoList;
    std::map<int, CaiYaoVO*> activeCaiYaoMap; // ingredient id -> its dish on today's menu
    bool yanFaAvailable = true;

    // ---------------------------------------------------------------- furniture and props

    std::vector<HXStaticItemVO*>* staticItemListOf(eStaticItemType type);
    HXStaticItemVO* listStaticItem(std::unique_ptr<HXStaticItemVO> vo);
    std::unique_ptr<HXStaticItemVO> unlistStaticItem(HXStaticItemVO* piece);
    void writeStaticItemColumns(const HXStaticItemVO& vo, bool asInsert);

    std::vector<std::unique_ptr<HXDetailedStaticItemVO>> detailedStaticItems; // by price
    std::vector<std::unique_ptr<HXStaticItemVO>> staticItems;
    std::vector<HXStaticItemVO*> tableItems, seatItems, chufangItems, guitaiItems, decorationItems;
    int pairedSeatCount = 0;
    std::map<int, HXDetailedDaoJuVO> detailedDaoJuMap;
    std::vector<std::unique_ptr<HXDaoJuVO>> daoJuList;

    // ---------------------------------------------------------------- story records

    std::map<int, std::unique_ptr<HXJuQingVO>> juqingData;

    // ---------------------------------------------------------------- day start

    void payDayStart();
    // Drops a fired or leaving employee from the roster and the save; the next one in the roster.
    EmployeeList::iterator removeEmployee(EmployeeList::iterator it);
};
