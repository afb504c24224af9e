/*
 * Reads typed values out of one plist dictionary and logs what it cannot use. number() finds the
 * key, converts it through wholeNumber() and clamps the result. hasNumbers() applies the same
 * conversion to the keys a record cannot do without, so number() never uses its fallback for a key
 * that passed. The log lines of both name the entry through where().
 */
#include "state/HXCatalogueEntry.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// A number, or a text holding one; nothing for anything else (words, lists, infinity).
std::optional<std::int64_t> wholeNumber(const pel::PlistValue& value) {
    if (value.isInteger() || value.isBool()) return value.asInt64();
    // NaN is passed as the default, so a value that holds no number fails the same test that
    // rejects infinity.
    if (!std::isfinite(value.asReal(std::nan("")))) return std::nullopt;
    return value.asInt64();
}

} // namespace

HXCatalogueEntry::HXCatalogueEntry(pel::PlistValue dict, std::string file, std::size_t number)
    : dict_(std::move(dict)), file_(std::move(file)), number_(number) {}

int HXCatalogueEntry::number(const char* key, Range range, int fallback) const {
    const pel::PlistValue* value = dict_.find(key);
    if (!value) return fallback;
    const std::optional<std::int64_t> read = wholeNumber(*value);
    if (!read) {
        pel::log("Content: %s: \"%s\" is \"%s\", not a number; %d is used", where().c_str(), key,
                 value->asString().c_str(), fallback);
        return fallback;
    }
    // Clamping happens in 64 bits, before the narrowing to int, so a huge value cannot wrap. With
    // kSkill, 250 is kept as 100 and -5 as 0.
    const std::int64_t kept = std::clamp<std::int64_t>(*read, range.lowest, range.highest);
    if (kept != *read)
        pel::log("Content: %s: \"%s\" is %lld, outside %d..%d; %lld is used", where().c_str(), key,
                 static_cast<long long>(*read), range.lowest, range.highest, static_cast<long long>(kept));
    return static_cast<int>(kept);
}

std::string HXCatalogueEntry::text(const char* key) const { return dict_[key].asString(); }

bool HXCatalogueEntry::flag(const char* key) const { return dict_[key].asBool(); }

bool HXCatalogueEntry::hasNumbers(std::initializer_list<const char*> keys) const {
    for (const char* key : keys) {
        const pel::PlistValue* value = dict_.find(key);
        if (!value || !wholeNumber(*value)) {
            skip(std::string(value ? "its \"" : "it has no \"") + key + (value ? "\" is not a number" : "\""));
            return false;
        }
    }
    return true;
}

void HXCatalogueEntry::skip(const std::string& why) const {
    pel::log("Content: %s is skipped: %s", where().c_str(), why.c_str());
}

std::string HXCatalogueEntry::where() const {
    std::string place = file_ + ": entry " + std::to_string(number_);
    // An entry whose id is missing or not a number is named by file and position alone.
    if (const pel::PlistValue* id = dict_.find("id"); id && wholeNumber(*id)) place += " (id " + id->asString() + ")";
    return place;
}
