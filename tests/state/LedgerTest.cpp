// The ledger: a sale or a payment is one transaction of the save (cash, today's statistics, the day
// row) and one event carrying the booking; a payment the cash does not cover writes nothing.

#include "state/GameStateFixture.h"

#include "app/Notifications.h"
#include "state/HXLedger.h"

namespace {

using pel::test::GameStateTest;

// Gathers, for each cash event, the booking it carries and the cash the save holds at that moment.
// Tests call openWith() first and compare commits against commitsBefore.
class LedgerTest : public GameStateTest {
protected:
    // A business day under way at minute 200, with `cash` in hand and a fresh record for today.
    void openWith(int cash) {
        start();
        // Must come before the statistics are touched, as there is no record for today until the
        // day has started.
        gd->startDayCelue();
        gd->setToday(gd->getToday(), 200);
        gd->setCash(cash);
        *gd->getStatsToday() = HXHistoryVO{};
        // The blank record has lost its id, and the row is looked up by today's number, so it is
        // set again before saving.
        gd->getStatsToday()->id = gd->getToday();
        gd->saveStatsToday();
        // Listening starts only after setCash() above, so entries holds bookings made by the test
        // and not the setup's own change.
        pel::Director::get().events().listen(notify::N_GAMEDATA_CASH_CHANGED, [this](const pel::EventData& d) {
            const HXLedgerEntry* entry = d.as<HXLedgerEntry>();
            ASSERT_NE(entry, nullptr) << "the booking rides on its event";
            entries.push_back(*entry);
            // The listener finds the whole booking in the file already.
            savedCashAtEvent.push_back(savedCash());
        });
        // Taken last, so that the writes of the setup are not counted.
        commitsBefore = gd->save().commits();
    }
    int savedCash() { return gd->save().selectRow("resturant", 1).intValue(0, "cash"); }
    UTSaveTable savedToday() { return gd->save().selectRow("stats", gd->getToday()); }
    UTSaveTable savedDay() { return gd->save().selectRow("day", 1); }

    std::vector<HXLedgerEntry> entries;
    std::vector<int> savedCashAtEvent;
    long long commitsBefore = 0;
};

TEST_F(LedgerTest, OneSaleIsOneTransactionAndOneEventWithTheCashTheStatisticsAndTheDayRow) {
    openWith(500);
    // Zeroing both columns proves that the sale writes the day row: the minute must return to 200
    // and the timestamp must rise above 0.
    gd->save().execSql("UPDATE day SET minute=0, realTimestamp=0 WHERE id=1"); // as an older write left it
    // Counted again, so the direct update above cannot pass for a commit of the sale.
    commitsBefore = gd->save().commits();
    // The clock and label events are recorded to show that a sale posts neither, although it
    // writes the day row.
    record({notify::N_GAMEDATA_CASH_CHANGED, notify::N_GAMEDATA_CLOCK_CHANGED, notify::N_ALERT_LABEL});

    gd->ledger().recordSale(30, {12, 34});

    EXPECT_EQ(gd->save().commits(), commitsBefore + 1) << "one transaction";
    ASSERT_EQ(heardNames(), (std::vector<std::string>{notify::N_GAMEDATA_CASH_CHANGED})) << "one event";
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, HXLedgerEntry::kSale);
    EXPECT_EQ(entries[0].amount, 30);
    EXPECT_EQ(entries[0].cash, 530);
    EXPECT_EQ(entries[0].from, (pel::Vec2{12, 34}));
    // A single 530 (500 + 30) means one event, posted when the new cash was already in the save.
    EXPECT_EQ(savedCashAtEvent, (std::vector<int>{530}));
    EXPECT_EQ(gd->getCash(), 530);
    const UTSaveTable today = savedToday();
    EXPECT_EQ(today.intValue(0, "shouru"), 30);
    EXPECT_EQ(today.intValue(0, "chunlirun"), 30);
    EXPECT_EQ(today.intValue(0, "zijin"), 530);
    const UTSaveTable day = savedDay();
    EXPECT_EQ(day.intValue(0, "minute"), 200);
    EXPECT_GT(day.intValue(0, "realTimestamp"), 0);
}

TEST_F(LedgerTest, APaymentTheCashCannotCoverIsRefusedWithoutAWriteAndOneItCoversIsBooked) {
    openWith(100);
    record({notify::N_GAMEDATA_CASH_CHANGED, notify::N_ALERT_LABEL});

    // 101 is one coin more than the cash; the exact 100 below is still covered and leaves 0.
    EXPECT_FALSE(gd->ledger().affords(101));
    EXPECT_FALSE(gd->ledger().pay(101));
    EXPECT_EQ(gd->save().commits(), commitsBefore) << "nothing written";
    EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_ALERT_LABEL})) << "the player hears the money is short";
    EXPECT_EQ(gd->getCash(), 100);
    EXPECT_EQ(savedCash(), 100);
    EXPECT_EQ(savedToday().intValue(0, "zhichu"), 0);

    heard.clear();
    EXPECT_TRUE(gd->ledger().affords(100));
    EXPECT_TRUE(gd->ledger().pay(100));
    EXPECT_EQ(gd->save().commits(), commitsBefore + 1);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{notify::N_GAMEDATA_CASH_CHANGED}));
    // entries was never cleared, so a size of 1 also shows that the refused payment posted no
    // booking.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, HXLedgerEntry::kPayment);
    EXPECT_EQ(entries[0].cash, 0);
    EXPECT_EQ(savedCash(), 0);
    EXPECT_EQ(savedToday().intValue(0, "zhichu"), 100);
    // With no income today, net profit falls by the whole payment: 0 - 100 = -100.
    EXPECT_EQ(savedToday().intValue(0, "chunlirun"), -100);
}

} // namespace
