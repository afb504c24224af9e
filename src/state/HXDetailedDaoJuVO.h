#pragma once
// One prop catalogue entry (daoju.plist): its price and the bonuses a gift of it adds to an
// employee.

#include <string>

namespace pel { class PlistValue; }

struct HXDetailedDaoJuVO {
    int id = 0;
    std::string name;
    int price = 0;
    int jisuan = 0;
    int minjie = 0;
    int chuyi = 0;
    int meili = 0;
    int xiangxinli = 0;

    static HXDetailedDaoJuVO fromPlist(const pel::PlistValue& dict);
};
