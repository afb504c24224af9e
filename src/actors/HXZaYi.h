#pragma once
// The handyman: stands beside the door with a bobbing head. While one works, customers waiting at
// the door walk in by themselves, and the handymen's charm lengthens every customer's patience.

#include "actors/HXEmployee.h"

class HXZaYi : public HXEmployee {
public:
    void dailySpawn() override;
    void startDriver() override;
    void stopDriver() override;
};
