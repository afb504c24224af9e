#pragma once
// The waiter: on every decision tick it picks its next task — carry a chef's finished dish, carry a
// dish the player cooked on a stove, or take an order — and walks through it step by step.

#include "actors/HXEmployee.h"

class HXBaixing;
class HXChuShi;
class HXStaticItem;
struct CaiYaoVO;

class HXXiaoEr : public HXEmployee {
public:
    enum Status {
        kFree = 1,
        kToOrder = 2,
        kOrdering = 3,
        kToCollect = 4,
        kCollecting = 5,
        kCarrying = 6,
        kServing = 7,
    };

    void validateAttr() override;
    void dailySpawn() override;
    void tick() override;
    void onArrive() override;

    Status getStatus() const { return status_; }
    int getOrderTicks() const { return orderTicks_; }
    int getServeTicks() const { return serveTicks_; }

private:
    void chooseTask();
    void collectDish();
    // The customer has gone: the dish leaves the map and the waiter is free again. `cook` names the
    // chef who made it, or is empty for a dish from a stove.
    void giveUpDish(const std::string& cook);
    void forgetWork();

    Status status_ = kFree;
    int orderTicks_ = 0;
    int serveTicks_ = 0;
    int counter_ = 0;
    pel::Weak<HXBaixing> customer_;
    pel::Weak<HXChuShi> chef_;
    pel::Weak<HXStaticItem> stove_;
    CaiYaoVO* orderedDish_ = nullptr;
};
