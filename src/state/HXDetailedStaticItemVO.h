#pragma once
// One furniture catalogue entry (staticitem.plist). Entries never change once loaded.

#include "state/HXStaticItemVO.h"

#include <optional>
#include <string>

class HXCatalogueEntry;

struct HXDetailedStaticItemVO {
    int id = 0;
    std::string name;
    int resId = 0; // picture id; the shop icon is the frame "<resId>.png"
    eStaticItemType type = eStaticItemType::Decoration;
    int price = 0;
    int reqLevel = 0; // lowest restaurant level at which the shop sells it

    // One catalogue entry, its numbers within the game's ranges; nothing (logged) when it lacks a
    // value it cannot do without. Other missing keys read as 0 or empty.
    static std::optional<HXDetailedStaticItemVO> fromCatalogue(const HXCatalogueEntry& entry);
};
