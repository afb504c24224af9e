#pragma once
// The restaurant's money, through one door: a sale or a payment changes the cash, today's statistics
// row and the day row in one transaction of the save, then posts one "N_GAMEDATA_CASH_CHANGED"
// carrying the entry (HXLedgerEntry), so the HUD shows the new cash and flies a sale's coin without
// asking the state back. Whether the restaurant can pay is decided here and nowhere else.

#include "engine/Geometry.h"

class HXGameData;

// What one booking did, as its event carries it.
struct HXLedgerEntry {
    enum Kind { kSale, kIncome, kPayment, kSet }; // kSet: the cash set as it stands (HXGameData::setCash)
    Kind kind = kSale;
    int amount = 0;   // in for a sale, out for a payment
    int cash = 0;     // the cash after it
    pel::Vec2 from{}; // a sale: where its coin starts, in world space
};

class HXLedger {
public:
    explicit HXLedger(HXGameData& gameState) : state(gameState) {}
    HXLedger(const HXLedger&) = delete;
    HXLedger& operator=(const HXLedger&) = delete;

    // The one rule of what the player can pay for: the cash covers the price. Tells nobody.
    bool affords(long long price) const;
    // The same, telling the player that the money is short when it is.
    bool covers(long long price);
    // A customer's bill: cash, income and net profit rise; its coin flies from `from`.
    void recordSale(int bill, pel::Vec2 from = {});
    // Furniture sold back: cash, income and net profit rise.
    void recordIncome(int amount);
    // Prize money of a story: cash and income rise, net profit does not.
    void recordPrize(int amount);
    // Ingredients, props, research, furniture, an expansion: cash falls, today's spending rises.
    // Refused, with the notice that the money is short and without a write, when the cash does not
    // cover it.
    bool pay(int price);
    // The first day's wages of a hire who works at once: spending and wages rise, one more paid.
    // Refused as pay() is.
    bool payWages(int amount);
    // The morning's wages, owed whatever the cash holds (below 0 the day start tells of the
    // bankruptcy): cash falls, the day counts as paid and today's record, which already holds the
    // wages, is stored.
    void settleWages(int total);

private:
    // Books `delta` into the cash (and the statistics through `stats`) and the day row at once.
    template <class BookStats> void book(int delta, BookStats&& stats);
    friend class HXGameData; // setCash posts its entry here too
    void post(HXLedgerEntry entry);

    HXGameData& state;
};
