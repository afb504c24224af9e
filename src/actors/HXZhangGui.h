#pragma once
// The cashier: occupies a counter for the day and settles the bills of the customers queued at it,
// first come first served, faster the better its arithmetic.

#include "actors/HXEmployee.h"

#include <vector>

class HXBaixing;

class HXZhangGui : public HXEmployee {
public:
    enum Status { kFree = 1, kSettling = 2 };

    void validateAttr() override;
    void dailySpawn() override;
    void tick() override;

    // Behind the counter, where customers stand to pay.
    pel::Vec2 getZhangGuiServPos() const { return getPosInFrontOfMe(2); }
    // Customers queued who are still to be settled.
    int getZhangGuiBusyLevel() const;
    void callZhangGuiServe(HXBaixing* customer);
    Status getStatus() const { return status_; }

private:
    // Still on the map and not yet paid.
    static bool isWaiting(const pel::Weak<HXBaixing>& customer);

    Status status_ = kFree;
    std::vector<pel::Weak<HXBaixing>> queue_;
    int ticksNeeded_ = 0;
    int counter_ = 0;
    pel::Weak<HXBaixing> current_;
};
