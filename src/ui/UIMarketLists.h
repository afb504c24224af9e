#pragma once
// What the market panels share: the column headers above a list, the ingredients in the order the
// game keeps them, and the description of a prop with its bonuses.

#include "engine/Node.h"

#include <initializer_list>
#include <string>
#include <vector>

class HXGameData;
struct HXDetailedDaoJuVO;

namespace uimarket {

// Headers centred over the list's columns (x from the list's left edge), just above its top.
void addHeaders(pel::Node& panel, pel::Vec2 listTopLeft, std::initializer_list<const char*> keys, const float* columns);
// Every ingredient of the game, in catalogue order.
std::vector<void*> allShiCai(HXGameData& data);
// The prop's name, then a line per bonus above 0: charm, agility, calculation, cooking, loyalty.
std::string describeDaoJu(const HXDetailedDaoJuVO& entry);

} // namespace uimarket
