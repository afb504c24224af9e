#pragma once
// One dish: catalogue fields from caiyao.plist and the research start from the save's "caiyao"
// table; the three state fields are recomputed by validate().

#include <climits>
#include <optional>
#include <string>

class HXCatalogueEntry;

struct CaiYaoVO {
    int id = 0;
    int price = 0;   // what a customer pays for one serving
    int level = 0;   // rank among the dishes of its ingredient; higher is better
    std::string name;
    int shicai = 0;  // ingredient id
    int spend = 0;   // units of the ingredient per serving
    int developDays = 0; // 0: known from the start
    int developPrice = 0;
    int startDevDate = 0; // game day research began; 0 when never started
    bool isDeveloping = false;
    int leftDays = INT_MAX;
    bool isActive = false;

    // One catalogue entry, its numbers within the game's ranges; nothing (logged) when it lacks a
    // value it cannot do without. Other missing keys read as 0 or empty.
    static std::optional<CaiYaoVO> fromCatalogue(const HXCatalogueEntry& entry);

    // Researched dishes develop on days start .. start + developDays - 1 and cook from then on.
    void validate(int today);
};
