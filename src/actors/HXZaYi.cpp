/*
 * Places the employee at its ready position and switches the head bobbing with the driver.
 */
#include "actors/HXZaYi.h"

#include "actors/HXReadyPos.h"

void HXZaYi::dailySpawn() { spawnAtReadyPos(HXReadyPos::getInstance().zaYi()); }

void HXZaYi::startDriver() {
    setAct(ePeopleAct::Stop);
    setHeadYoyoEnable(true);
}

void HXZaYi::stopDriver() { setHeadYoyoEnable(false); }
