/*
 * Default host behaviour: stock is a map keyed by ingredient id, and the two finish hooks do
 * nothing.
 */
#include "world/HXWorldHost.h"

ShiCaiVO* HXWorldHost::findShiCai(int id) {
    auto it = stock_.find(id);
    return it == stock_.end() ? nullptr : &it->second;
}

void HXWorldHost::useShiCai(ShiCaiVO& shicai, int count) { shicai.ownCount -= count; }

void HXWorldHost::playerCookFinish(HXStaticItem*) {}

void HXWorldHost::playerDeliverFinish(HXCaiYao*, HXPeople*) {}

// An ingredient with an id already in stock overwrites that entry in place.
ShiCaiVO& HXWorldHost::addShiCai(const ShiCaiVO& shicai) { return stock_[shicai.id] = shicai; }
