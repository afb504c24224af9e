#include "actors/HXZaYi.h"

#include "actors/HXActorHost.h"

void HXZaYi::dailySpawn() { spawnAtReadyPos(HXActorHost::get().readyPos().zaYi()); }

void HXZaYi::startDriver() {
    setAct(ePeopleAct::Stop);
    setHeadYoyoEnable(true);
}

void HXZaYi::stopDriver() { setHeadYoyoEnable(false); }
