/*
 * Passes the world's requests on to the running game, stock and turbo to HXGameData, finished
 * cooking and deliveries to HXResturantScene, and keeps no state itself.
 */
#include "scene/HXSceneWorldHost.h"

#include "actors/HXBaixing.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"

bool HXSceneWorldHost::isTurbo() const { return HXGameData::getInstance()->isTurbo(); }

ShiCaiVO* HXSceneWorldHost::findShiCai(int id) { return HXGameData::getInstance()->getShiCai(id); }

void HXSceneWorldHost::useShiCai(ShiCaiVO& shicai, int count) { HXGameData::getInstance()->useShiCai(shicai.id, count); }


void HXSceneWorldHost::playerCookFinish(HXStaticItem* stove) { HXResturantScene::getInstance()->playerCookFinish(stove); }

// A customer that is not an HXBaixing reaches the scene as null.
void HXSceneWorldHost::playerDeliverFinish(HXCaiYao* dish, HXPeople* customer) {
    HXResturantScene::getInstance()->playerDeliverFinish(dish, dynamic_cast<HXBaixing*>(customer));
}
