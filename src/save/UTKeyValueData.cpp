/*
 * Converts between a map of numbers and its one-line text, and holds loaded values to a range;
 * decode tolerates malformed entries, and encode ends each entry with the separator decode splits
 * on.
 */
#include "save/UTKeyValueData.h"

#include "save/UTMathStrings.h"

#include "engine/Log.h"

#include <algorithm>

#include <vector>

UTKeyValueData::Map UTKeyValueData::decode(const std::string& data) {
    Map values;
    std::vector<std::string> entries;
    utmath::split(data, ";", entries);
    for (const std::string& entry : entries) {
        if (entry.empty()) continue;
        std::vector<std::string> parts;
        // split gives at least one piece, so parts[0] exists; "a:1:9" reads as 1 and the rest is
        // dropped.
        utmath::split(entry, ":", parts);
        values[parts[0]] = parts.size() > 1 ? utmath::toInt(parts[1]) : 0;
    }
    return values;
}

int UTKeyValueData::valueOf(const Map& values, const std::string& name) {
    auto found = values.find(name);
    return found == values.end() ? 0 : found->second;
}

std::string UTKeyValueData::encode(const Map& values) {
    std::string data;
    for (const auto& [name, value] : values) data += name + ":" + std::to_string(value) + ";";
    return data;
}

bool UTKeyValueData::holdIn(Map& values, const std::string& name, int lo, int hi, const std::string& record) {
    const auto found = values.find(name);
    if (found == values.end()) return false;
    // std::clamp needs lo <= hi; with 0..13 a stored 20 becomes 13.
    const int held = std::clamp(found->second, lo, hi);
    if (held == found->second) return false;
    pel::log("Save: %s holds %s %d, outside %d..%d; read as %d", record.c_str(), name.c_str(), found->second, lo, hi, held);
    found->second = held;
    return true;
}
