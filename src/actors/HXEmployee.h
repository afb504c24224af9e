#pragma once
// A member of staff on the map, bound to its employee record (owned by the game state). Today's job
// of the record decides the class: waiter, cashier, chef or handyman. The base gives the daily
// cycle — placed at day start, a repeating decision timer, stopped at day end — the walking speed
// from agility and the reaction to turbo mode.

#include "state/HXEmployeeVO.h"
#include "world/HXPeople.h"

class HXActorHost;
class HXStaticItem;

class HXEmployee : public HXPeople {
public:
    // The class of the record's job for today, at work in `host`; a plain employee for any other value.
    static pel::Ptr<HXEmployee> create(HXActorHost& host, HXEmployeeVO* record);

    virtual bool initFromVO(HXEmployeeVO* record);
    virtual void startDay();
    virtual void endDay();
    virtual void dailySpawn() {}
    virtual void validateAttr() {}
    virtual void tick() {}
    virtual void startDriver();
    virtual void stopDriver();

    std::string getPeopleName() const override;
    void onTurboActive(const pel::EventData& event) override;
    float moveDuration() override;
    HXWorldHost& world() const override;

    HXEmployeeVO* getRecord() const { return record_; }

protected:
    static constexpr const char* kDriveKey = "employeeDrive";
    // The restaurant the employee works in.
    HXActorHost& host() const { return *host_; }
    // Takes the last point of a ready list and stands there facing down-left; hidden when it is empty.
    void spawnAtReadyPos(std::vector<pel::Vec2>& readyPos);
    // Occupies the piece for the day, standing on the tile in front of it and facing it; hidden when
    // there is none. True when it found its place.
    bool takePlaceAt(HXStaticItem* piece);

    HXEmployeeVO* record_ = nullptr;

private:
    HXActorHost* host_ = nullptr;
};
