#include "state/HXLedger.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UTLanguage.h"
#include "save/UTSaveGame.h"
#include "state/HXGameData.h"

bool HXLedger::affords(long long price) const { return state.cash >= price; }

template <class BookStats> void HXLedger::book(int delta, BookStats&& stats) {
    state.save().transaction([&] {
        state.cash += delta;
        state.saveColumn("resturant", 1, "cash", state.cash);
        if (state.statsToday) stats(*state.statsToday);
        state.saveStatsToday();
        state.saveDayTime();
    });
}

void HXLedger::post(HXLedgerEntry entry) { notify::post(notify::N_GAMEDATA_CASH_CHANGED, pel::EventData::object(&entry)); }

void HXLedger::recordSale(int bill, pel::Vec2 from) {
    book(bill, [bill](HXHistoryVO& today) { today.addIncome(bill); });
    post({HXLedgerEntry::kSale, bill, state.cash, from});
}

bool HXLedger::pay(int price) {
    if (!affords(price)) {
        notify::post(notify::N_ALERT_LABEL, UTLanguage::getLocalizedString("金币不够"));
        return false;
    }
    book(-price, [price](HXHistoryVO& today) { today.addSpending(price); });
    post({HXLedgerEntry::kPayment, price, state.cash, {}});
    return true;
}
