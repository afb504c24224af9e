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
    int getZhangGuiBusyLevel() const { return static_cast<int>(queue_.size()); }
    void callZhangGuiServe(HXBaixing* customer);
    int getStatus() const { return status_; }

private:
    int status_ = kFree;
    std::vector<pel::Weak<HXBaixing>> queue_;
    int ticksNeeded_ = 0;
    int counter_ = 0;
    pel::Weak<HXBaixing> current_;
};
