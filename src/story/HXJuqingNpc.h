#pragma once
// A story visitor: walks in from a street end to where its story sends it, may stroll about the
// restaurant for a while, and walks out again; it is taken off the map when it is back in the street.

#include "world/HXPeople.h"

#include <string>

class HXRestaurant;

class HXJuqingNpc : public HXPeople {
public:
    static constexpr float kStepSeconds = 0.5f;

    // A visitor of the restaurant, where it strolls and which takes it off the map.
    static pel::Ptr<HXJuqingNpc> create(HXRestaurant& restaurant, int headId, int bodyId, const std::string& name);
    bool init(int headId, int bodyId, const std::string& name);

    void setPeopleName(const std::string& value) { peopleName = value; }
    std::string getPeopleName() const override { return peopleName; }
    void setMoveDuration(float seconds) { stepDuration = seconds; }
    // A fifth of the step time in turbo mode.
    float moveDuration() override;
    HXWorldHost& world() const override;
    void onArrive() override;

    // Strolls about the restaurant for `minutes` game minutes, then announces `code` as an arrival.
    void moveAroundIn(int minutes, int code);
    // Walks back to the street and leaves the map.
    void leave();
    bool isWandering() const { return wandering; }
    bool isLeaving() const { return leaving; }

private:
    static constexpr const char* kPauseKey = "npcWanderPause";

    // One decision of the stroll: announce the end, stand a while, or walk on.
    void continueMoveAround();
    // Faces to the left and decides again after a pause (a fifth of it in turbo mode).
    void pauseThenContinue(float seconds);
    void walkToRandomSpot(int near);

    HXRestaurant* restaurant_ = nullptr;
    std::string peopleName;
    bool wandering = false;
    int wanderCode = 0;
    int wanderStartMinute = 0;
    int wanderMinutes = 0;
    bool leaving = false;
    float stepDuration = kStepSeconds;
};
