#pragma once
// One prop catalogue entry (daoju.plist): its price and the bonuses a gift of it adds to an
// employee.

#include <optional>
#include <string>

class HXCatalogueEntry;

struct HXDetailedDaoJuVO {
    int id = 0;
    std::string name;
    int price = 0;
    int jisuan = 0;
    int minjie = 0;
    int chuyi = 0;
    int meili = 0;
    int xiangxinli = 0;

    // One catalogue entry, its numbers within the game's ranges; nothing (logged) when it lacks a
    // value it cannot do without. Other missing keys read as 0 or empty.
    static std::optional<HXDetailedDaoJuVO> fromCatalogue(const HXCatalogueEntry& entry);
};
