#pragma once
// The chef: occupies a stove for the day, takes cooking jobs from the cook queue and cooks them one
// at a time, faster the better its cooking skill; the finished dish waits for a waiter or the player.

#include "actors/HXEmployee.h"

#include <memory>

class CookItem;
class HXStaticItem;

class HXChuShi : public HXEmployee {
public:
    enum Status { kFree = 1, kCooking = 2, kReady = 3 };

    void validateAttr() override;
    void dailySpawn() override;
    void tick() override;
    void stopDriver() override;
    void onTurboActive(const pel::EventData&) override {} // only dishes started in turbo mode are quicker

    void onCookFinish();
    bool needDeliver() const { return isVisible() && status_ == kReady && !claimed_; }
    // Frees the chef and names the customer of the finished dish (the caller takes the dish).
    pel::Ptr<HXPeople> deliver();
    // Across the stove, where a waiter collects.
    pel::Vec2 getServPos() const { return getPosInFrontOfMe(2); }

    Status getStatus() const { return status_; }
    // The job cooking or cooked, whose customer waits for it; none while the chef is free.
    const std::shared_ptr<CookItem>& getCookItem() const { return cookItem_; }
    bool isClaimed() const { return claimed_; }
    void setClaimed(bool on) { claimed_ = on; }
    // Seconds a dish takes at this chef's skill, now.
    float cookingSeconds() const;

private:
    static constexpr const char* kCookKey = "onCookFinish";
    void startCooking();

    Status status_ = kFree;
    bool claimed_ = false;
    std::shared_ptr<CookItem> cookItem_;
};
