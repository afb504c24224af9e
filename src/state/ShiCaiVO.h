#pragma once
// One ingredient: catalogue fields from shicai.plist, the stock from the save's "shicai" table,
// and today's price, drawn again every day and never stored.

#include <string>

namespace pel { class PlistValue; }

struct ShiCaiVO {
    int id = 0; // 1..10; also names the statistics column useShiCai<id>
    std::string name;
    int priceMin = 0;
    int priceMax = 0;
    int ownCount = 0;
    int price = 0;

    static ShiCaiVO fromPlist(const pel::PlistValue& dict);
};
