/*
 * Moves the restaurant's cash and keeps the books in step. Public calls choose the signed change
 * and the statistics it touches, book() applies and writes both, and post() announces the result
 * once the batch has closed, so listeners find the rows written. Morning wages bypass book()
 * because they insert the day's row instead of updating it.
 */
#include "state/HXLedger.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "save/UTSaveGame.h"
#include "state/HXGameData.h"

bool HXLedger::affords(long long price) const { return state.cash >= price; }

// The cash changes first because saveStatsToday() copies it into the record's zijin. With no
// record for today, `stats` is skipped and just the cash and the day row are written.
template <class BookStats> void HXLedger::book(int delta, BookStats&& stats) {
    const UTSaveGame::Batch writes(state.save());
    state.cash += delta;
    state.saveColumn("resturant", 1, "cash", state.cash);
    if (state.statsToday) stats(*state.statsToday);
    state.saveStatsToday();
    state.saveDayTime();
}

void HXLedger::post(HXLedgerEntry entry) { notify::post(notify::N_GAMEDATA_CASH_CHANGED, pel::EventData::object(&entry)); }

void HXLedger::recordSale(int bill, pel::Vec2 from) {
    book(bill, [bill](HXHistoryVO& today) { today.addIncome(bill); });
    post({HXLedgerEntry::kSale, bill, state.cash, from});
}

void HXLedger::recordIncome(int amount) {
    book(amount, [amount](HXHistoryVO& today) { today.addIncome(amount); });
    post({HXLedgerEntry::kIncome, amount, state.cash, {}});
}

void HXLedger::recordPrize(int amount) {
    // Raises shouru directly, since addIncome() would lift chunlirun too.
    book(amount, [amount](HXHistoryVO& today) { today.shouru += amount; });
    post({HXLedgerEntry::kIncome, amount, state.cash, {}});
}

bool HXLedger::covers(long long price) {
    if (affords(price)) return true;
    notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedString("金币不够"));
    return false;
}

bool HXLedger::pay(int price) {
    if (!covers(price)) return false;
    // With 100 in cash, a price of 30 leaves 70, adds 30 to zhichu and takes 30 off chunlirun.
    book(-price, [price](HXHistoryVO& today) { today.addSpending(price); });
    post({HXLedgerEntry::kPayment, price, state.cash, {}});
    return true;
}

void HXLedger::settleWages(int total) {
    {
        const UTSaveGame::Batch writes(state.save());
        state.cash -= total;
        state.saveColumn("resturant", 1, "cash", state.cash);
        state.setHasPaidGongZi(true); // the day row's mark, its time left as the morning wrote it
        state.addStatsToday();
    }
    post({HXLedgerEntry::kPayment, total, state.cash, {}});
}

bool HXLedger::payWages(int amount) {
    if (!covers(amount)) return false;
    book(-amount, [amount](HXHistoryVO& today) {
        today.addSpending(amount);
        // A share of the zhichu raised above, not a further expense.
        today.gongzi += amount;
        today.employeeCount += 1;
    });
    post({HXLedgerEntry::kPayment, amount, state.cash, {}});
    return true;
}
