#pragma once
// What the restaurant world asks of the layers above it: the turbo flag and the ingredient stock of
// the game state, and the restaurant's handling of the player's finished cooking and deliveries;
// every host owns a cook queue, the kitchen's rule and a path finder. The restaurant installs
// itself as the game's host when made; the default host keeps its own stock, for tools and tests.

#include "engine/Installable.h"
#include "state/ShiCaiVO.h"
#include "world/CookQueue.h"
#include "world/HXJob.h"
#include "world/HXTrackFinder.h"

#include <map>
#include <string>

class HXCaiYao;
class HXPeople;
class HXStaticItem;

class HXWorldHost : public pel::Installable<HXWorldHost> {
public:
    virtual ~HXWorldHost() = default;

    virtual bool isTurbo() const { return turbo_; }
    void setTurbo(bool on) { turbo_ = on; }

    HXWorldHost() = default;
    HXWorldHost(const HXWorldHost&) = delete;
    HXWorldHost& operator=(const HXWorldHost&) = delete;

    // Orders waiting for a cook, oldest first.
    CookQueue& cookQueue() { return cookQueue_; }
    // The kitchen's rule for a claimed order, on this host's stock.
    HXJob& job() { return job_; }
    // The path finder over the premises' obstacles.
    HXTrackFinder& trackFinder() { return trackFinder_; }
    // The ingredient of `id`, or nullptr.
    virtual ShiCaiVO* findShiCai(int id);
    // Takes `count` units of an ingredient out of stock (saved and announced by the game state).
    virtual void useShiCai(ShiCaiVO& shicai, int count);

    // The scene's part once the player's cooking at a stove, or the player's throw of a dish, ends
    // (the customer is null when it left the map during the flight).
    virtual void playerCookFinish(HXStaticItem* stove);
    virtual void playerDeliverFinish(HXCaiYao* dish, HXPeople* customer);

    // Puts an ingredient into the default host's stock (tools and tests).
    ShiCaiVO& addShiCai(const ShiCaiVO& shicai);

private:
    bool turbo_ = false;
    CookQueue cookQueue_;
    HXJob job_{*this};
    HXTrackFinder trackFinder_;
    std::map<int, ShiCaiVO> stock_;
};
