#pragma once
// One entry of a content catalogue (a dictionary of "shicai.plist", "rencai.plist" and the others) as
// the records read it. A number comes within the range the game works with: a modder's or a damaged
// value beyond it is brought to the nearer end, with a log line naming the file and the entry, so no
// sum or product the rules make of it can overflow. An entry without a value it cannot do without is
// reported and skipped.

#include "engine/PropertyList.h"

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>

class HXCatalogueEntry {
public:
    struct Range {
        int lowest, highest;
    };
    // What the rules work with. Prices stay small enough that a day's takings, a week's wages and a
    // purchase of any stock add up far below the largest cash.
    static constexpr Range kId{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}; // names, not amounts
    static constexpr Range kSkill{0, 100};         // skills, and the bonuses a prop adds to them
    static constexpr Range kFoodPrice{0, 10000};   // a dish, a unit of an ingredient
    static constexpr Range kPrice{0, 1000000};     // furniture, props, research
    static constexpr Range kExpansion{0, 10000000}; // the price of a larger restaurant
    static constexpr Range kRenqi{0, 1000000};
    static constexpr Range kLevel{0, 100};
    static constexpr Range kSpend{0, 100};         // units of an ingredient per serving
    static constexpr Range kDays{0, 3650};

    // `file` and `number` (counted from 1) name the entry in log lines.
    HXCatalogueEntry(pel::PlistValue dict, std::string file, std::size_t number);

    // The whole number under `key`, within `range`. Missing: `fallback`, said nothing of; not a number:
    // `fallback`, logged; outside the range: its nearer end, logged.
    int number(const char* key, Range range, int fallback = 0) const;
    std::string text(const char* key) const;
    bool isDict() const { return dict_.isDict(); }
    bool flag(const char* key) const;

    // True when every key holds a number; otherwise logs the first that does not and returns false.
    bool hasNumbers(std::initializer_list<const char*> keys) const;
    // Logs that the entry is skipped and why.
    void skip(const std::string& why) const;

private:
    // "caiyao.plist: entry 3 (id 11)"
    std::string where() const;

    pel::PlistValue dict_;
    std::string file_;
    std::size_t number_;
};
