#pragma once
// The restaurant's money, through one door: a sale or a payment changes the cash, today's statistics
// row and the day row in one transaction of the save, then posts one "N_GAMEDATA_CASH_CHANGED"
// carrying the entry (HXLedgerEntry), so the HUD shows the new cash and flies a sale's coin without
// asking the state back. Whether the restaurant can pay is decided here and nowhere else.

#include "engine/Geometry.h"

class HXGameData;

// What one booking did, as its event carries it.
struct HXLedgerEntry {
    enum Kind { kSale, kPayment };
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
    // A customer's bill: cash and income rise; its coin flies from `from`.
    void recordSale(int bill, pel::Vec2 from = {});
    // A purchase, research or furniture: cash falls, today's spending rises. Refused, with the
    // notice that the money is short and without a write, when the cash does not cover it.
    bool pay(int price);

private:
    // Books `delta` into the cash (and the statistics through `stats`) and the day row at once.
    template <class BookStats> void book(int delta, BookStats&& stats);
    void post(HXLedgerEntry entry);

    HXGameData& state;
};
