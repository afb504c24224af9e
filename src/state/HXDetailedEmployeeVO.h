#pragma once
// One entry of the talent catalogue (rencai.plist). Entries never change once loaded.

#include <optional>
#include <string>

class HXCatalogueEntry;

struct HXDetailedEmployeeVO {
    int id = 0;
    std::string name;
    int head = 0;
    int body = 0;
    int type = 0; // eEmployeeType
    int jisuan = 0;
    int minjie = 0;
    int chuyi = 0;
    int meili = 0;
    std::string intro;
    bool special = false; // where the loader files it; not kept afterwards by the game rules

    // One catalogue entry, its numbers within the game's ranges; nothing (logged) when it lacks a
    // value it cannot do without. Other missing keys read as 0 or empty.
    static std::optional<HXDetailedEmployeeVO> fromCatalogue(const HXCatalogueEntry& entry);
};
