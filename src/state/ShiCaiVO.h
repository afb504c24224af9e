#pragma once
// One ingredient: catalogue fields from shicai.plist, the stock from the save's "shicai" table,
// and today's price, drawn again every day and never stored.

#include <optional>
#include <string>

class HXCatalogueEntry;

struct ShiCaiVO {
    int id = 0; // 1..10; also names the statistics column useShiCai<id>
    std::string name;
    int priceMin = 0;
    int priceMax = 0;
    int ownCount = 0;
    int price = 0;

    // One catalogue entry, its numbers within the game's ranges; nothing (logged) when it lacks a
    // value it cannot do without. Other missing keys read as 0 or empty.
    static std::optional<ShiCaiVO> fromCatalogue(const HXCatalogueEntry& entry);
};
