#pragma once
// What the restaurant world asks of the layers above it: the turbo flag and the ingredient stock of
// the game state, the cook queue it owns, and the restaurant's handling of the player's finished
// cooking and deliveries. The restaurant installs itself as the game's host when made; the default
// host keeps its own queue and stock, for tools and tests.

#include "engine/Installable.h"
#include "state/ShiCaiVO.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

class CookItem;
class HXCaiYao;
class HXPeople;
class HXStaticItem;

class HXWorldHost : public pel::Installable<HXWorldHost> {
public:
    virtual ~HXWorldHost() = default;

    virtual bool isTurbo() const { return turbo_; }
    void setTurbo(bool on) { turbo_ = on; }

    // Orders waiting for a cook, oldest first.
    virtual std::deque<std::shared_ptr<CookItem>>& cookQueue() { return cookQueue_; }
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
    std::deque<std::shared_ptr<CookItem>> cookQueue_;
    std::map<int, ShiCaiVO> stock_;
};
