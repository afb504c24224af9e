/*
 * Spawns this employee at its ready position and bobs the head while driven.
 */
#include "actors/HXZaYi.h"

#include "actors/HXActorHost.h"

void HXZaYi::dailySpawn() { spawnAtReadyPos(host().readyPos().zaYi()); }

void HXZaYi::startDriver() {
    setAct(ePeopleAct::Stop);
    setHeadYoyoEnable(true);
}

void HXZaYi::stopDriver() { setHeadYoyoEnable(false); }
