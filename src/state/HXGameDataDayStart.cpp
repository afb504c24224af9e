// The routine before every business day: staff leave and start, loyalty follows pay, wages are
// paid, the day's record is opened and its talent, prices and menu are drawn; then either the day
// begins or the restaurant is bankrupt.

#include "state/HXGameData.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"

void HXGameData::loadGameState() {
    loadResturantData();
    loadDayTime();
    loadActiveCaiYao();
    loadDaoJuList();
    loadShiCai();
    loadJuQingData();
    loadExtData();
    loadRencaiList();
    loadEmployeeData();
    loadStaticItems();
    loadStats();
}

void HXGameData::startDayCelue() {
    setDayPhase(kPhasePreparation);
    if (getHasPaidGongZi()) {
        // Restarted during preparation: the wages are paid, only the day's draws are made again.
        if (!getStatsToday()) recoveryDay();
    } else {
        // A day whose morning backup was cut short (the game was killed) gets it now, before the wages.
        if (!hasBackupOf(getToday())) UTSaveGame::backupActiveSave(getToday());
        payDayStart();
    }
    if (getCash() >= 0) {
        notify::post(notify::N_RT_OUT, UTLanguage::getLocalizedFormat("美好的%s开始啦", {getWeekday()}));
        notify::post(notify::N_GAMEDATA_CELUE_STARTED);
    } else {
        notify::post(notify::N_GAME_OVER);
    }
}

HXGameData::EmployeeList::iterator HXGameData::removeEmployee(EmployeeList::iterator it) {
    const int id = (*it)->id;
    it = employees.erase(it);
    deleteRow("employee", id);
    notify::post(notify::N_GAMEDATA_EMPLOYEE_DELETED, id);
    return it;
}

void HXGameData::payDayStart() {
    const Batch writes(*this); // every wage, the staff's rows and the day's record in one commit
    std::unique_ptr<HXHistoryVO>& record = statsByDay[getToday()];
    record = std::make_unique<HXHistoryVO>();
    record->id = getToday();
    HXHistoryVO* today = record.get();
    setStatsToday(today);
    int runningCash = getCash();

    for (auto it = employees.begin(); it != employees.end();) {
        if (!(*it)->isFired) {
            ++it;
            continue;
        }
        it = removeEmployee(it);
    }

    const int average = getAverageChunlirun();
    for (auto it = employees.begin(); it != employees.end();) {
        HXEmployeeVO* vo = it->get();
        if (vo->isHired) {
            vo->isHired = false;
            notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedFormat("%s今日到职了", {vo->name}));
        }
        if (vo->isQuiting) {
            notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedFormat("%s今日离职了", {vo->name}));
            it = removeEmployee(it);
            continue;
        }
        vo->xiangxinliPlusByTiaoXin = 0;
        if (getToday() >= 2) {
            const int change = vo->loyaltyChange(average);
            vo->setXiangxinli(vo->xiangxinli + change);
            vo->xiangxinliPlusByTiaoXin = change;
        }
        today->addSpending(vo->xinzi);
        today->gongzi += vo->xinzi;
        today->employeeCount += 1;
        runningCash -= vo->xinzi;
        vo->startJobToday(vo->type);
        modifyEmployee(vo);
        ++it;
    }

    notify::post(notify::N_DESC_OUT, UTLanguage::getLocalizedFormat("发了工资%d", {today->gongzi}));
    setCash(runningCash);
    setHasPaidGongZi(true);
    addStatsToday();

    calcTodayRencaiList();
    calcTodayShiCaiPrice();
    calcTodayCaiYaos(true);
}
