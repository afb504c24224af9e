#pragma once
// Loads one content catalogue in both languages and checks that they agree on everything but the
// texts: the same entries in the same order, with the same numbers and flags.

#include "state/HXCatalogueEntry.h"

#include "engine/FileSystem.h"
#include "engine/PropertyList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pel::test {

inline const PlistValue::Array& loadCatalogue(const std::string& lang, const std::string& file,
                                              std::vector<PlistValue>& keep) {
    auto result = PropertyList::load(lang + "/" + file);
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.value.isArray()) << lang << "/" << file;
    keep.push_back(std::move(result.value));
    return keep.back().asArray();
}

// Returns the Chinese catalogue after checking the English one against it.
inline PlistValue::Array checkCatalogueLanguagesAgree(const std::string& file,
                                                      const std::vector<std::string>& textKeys) {
    std::vector<PlistValue> keep;
    keep.reserve(2);
    const auto& zh = loadCatalogue("zh", file, keep);
    const auto& en = loadCatalogue("en", file, keep);
    EXPECT_EQ(zh.size(), en.size()) << file;
    for (std::size_t i = 0; i < zh.size() && i < en.size(); ++i) {
        auto a = zh[i];
        auto b = en[i];
        for (const auto& key : textKeys) {
            EXPECT_TRUE(a[key].isString() && !a[key].asString().empty()) << file << " #" << i << " " << key;
            EXPECT_TRUE(b[key].isString() && !b[key].asString().empty()) << file << " #" << i << " " << key;
            a.erase(key);
            b.erase(key);
        }
        EXPECT_EQ(a, b) << file << " entry " << i << " differs between zh and en beyond its texts";
    }
    return zh;
}

// The record a shipped entry makes; every shipped entry must make one.
template <class VO> VO recordOf(const PlistValue& dict, const std::string& file) {
    std::optional<VO> vo = VO::fromCatalogue(HXCatalogueEntry(dict, file, 0));
    EXPECT_TRUE(vo) << file << " holds an entry the game skips";
    return vo.value_or(VO{});
}

} // namespace pel::test
