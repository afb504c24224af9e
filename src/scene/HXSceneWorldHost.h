#pragma once
// What the restaurant world asks of the running game: the game state's turbo flag and ingredient
// stock, the day's cook queue, and the scene's handling of the player's cooking and
// deliveries.

#include "world/HXWorldHost.h"

class HXSceneWorldHost : public HXWorldHost {
public:
    bool isTurbo() const override;
    ShiCaiVO* findShiCai(int id) override;
    void useShiCai(ShiCaiVO& shicai, int count) override;
    void playerCookFinish(HXStaticItem* stove) override;
    void playerDeliverFinish(HXCaiYao* dish, HXPeople* customer) override;
};
