#pragma once
// One entry of the talent catalogue (rencai.plist). Entries never change once loaded.

#include <string>

namespace pel { class PlistValue; }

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

    // Reads one catalogue dictionary; missing keys read as 0 or empty.
    static HXDetailedEmployeeVO fromPlist(const pel::PlistValue& dict);
};
