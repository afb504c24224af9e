#pragma once
// The key-value data string: small name-to-number maps kept in one text column as "name:value;"
// entries (the unlock record, story progress).

#include <map>
#include <string>

class UTKeyValueData {
public:
    using Map = std::map<std::string, int>;

    // Empty pieces are skipped, a value without leading digits reads 0, a piece without a colon is
    // a name with the value 0, and a later duplicate replaces an earlier one.
    static Map decode(const std::string& data);
    // One "%s:%d;" entry per map entry, in the map's order; an empty map gives "".
    static std::string encode(const Map& values);
    // The value of `name`; 0 when it is absent, and the map is left unchanged.
    static int valueOf(const Map& values, const std::string& name);
    // Holds the value of `name` to [lo, hi]: a value outside is logged, naming `record`, and becomes
    // the nearest bound; an absent name stays absent. True when the value was changed.
    static bool holdIn(Map& values, const std::string& name, int lo, int hi, const std::string& record);
};
