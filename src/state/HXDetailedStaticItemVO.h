#pragma once
// One furniture catalogue entry (staticitem.plist). Entries never change once loaded.

#include "state/HXStaticItemVO.h"

#include <string>

namespace pel { class PlistValue; }

struct HXDetailedStaticItemVO {
    int id = 0;
    std::string name;
    int resId = 0; // picture id; the shop icon is the frame "<resId>.png"
    eStaticItemType type = eStaticItemType::Decoration;
    int price = 0;
    int reqLevel = 0; // lowest restaurant level at which the shop sells it

    static HXDetailedStaticItemVO fromPlist(const pel::PlistValue& dict);
};
