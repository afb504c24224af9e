// Every text the code looks up must exist in both languages' tables, with the same placeholders.

#include "engine/PropertyList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kLanguages[] = {"zh", "en"};

struct Table {
    const char* file;
    std::vector<std::string> lookups; // calls whose literal first argument is a key of this table
    const char* keyConstantPrefix;    // constants named so hold a key another layer looks up ("" none)
};

const Table kTables[] = {
    // The save's start-up notices (kNotice...) are keys the HUD shows.
    {"strings.plist", {"getLocalizedString", "getLocalizedFormat"}, "kNotice"},
    // Story texts are looked up through storyText, and kept in tables marked with storyKey.
    {"jqstrings.plist", {"getLocalizedJQString", "storyText", "storyKey"}, ""},
};

// Keys the code builds at run time from a stem and a number.
struct KeyFamily {
    const char* stem;
    int first, last;
};

const KeyFamily kStringFamilies[] = {
    {"星期", 0, 6},                                          // weekday of a day number
    {"周", 0, 6},                                            // its short name, under the report's columns
    {"职业", 1, 4},                                          // job names
    {"还是辞职", 1, 3}, {"提出辞职", 1, 3}, {"可以继续干了", 1, 3}, {"谢谢加薪", 1, 3}, // salary replies
};

// The string literal that opens the argument list at `pos` ("  (  \"key\""), if there is one.
bool literalArgumentAt(const std::string& source, std::size_t pos, std::string& literal) {
    auto skipBlanks = [&] {
        while (pos < source.size() && std::isspace(static_cast<unsigned char>(source[pos]))) ++pos;
    };
    skipBlanks();
    if (pos >= source.size() || source[pos++] != '(') return false;
    skipBlanks();
    if (pos >= source.size() || source[pos++] != '"') return false;
    literal.clear();
    for (; pos < source.size() && source[pos] != '"'; ++pos) {
        if (source[pos] == '\\' && pos + 1 < source.size()) ++pos;
        literal += source[pos];
    }
    return pos < source.size();
}

// Key -> places in the sources where one of the lookup functions is called with it.
std::map<std::string, std::set<std::string>> keysUsedInSources(const Table& table) {
    const std::vector<std::string>& lookups = table.lookups;
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PELMORA_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const std::string place = fs::relative(entry.path(), PELMORA_SOURCE_DIR).string();
        for (const std::string& function : lookups) {
            std::string key;
            for (std::size_t at = source.find(function); at != std::string::npos; at = source.find(function, at + 1))
                if (literalArgumentAt(source, at + function.size(), key)) keys[key].insert(place);
        }
        if (*table.keyConstantPrefix)
            for (std::size_t at = source.find(table.keyConstantPrefix); at != std::string::npos;
                 at = source.find(table.keyConstantPrefix, at + 1)) {
                // kNoticeSomething = "key";
                const std::size_t assign = source.find_first_of("=;\n", at);
                std::string key;
                if (assign != std::string::npos && source[assign] == '=' &&
                    literalArgumentAt("(" + source.substr(assign + 1, 200), 0, key))
                    keys[key].insert(place);
            }
    }
    return keys;
}

pel::PlistValue loadTable(const std::string& language, const char* file) {
    const fs::path path = fs::path(PELMORA_SOURCE_DIR) / "res" / language / file;
    if (!fs::exists(path)) return pel::PlistValue(pel::PlistValue::Dict{});
    pel::PropertyList::Result read = pel::PropertyList::load(path.string());
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.value.isDict() || !read.ok()) << path << " is not a dictionary";
    return read.value;
}

// The placeholders of a text in order ("%d", "%s", "%02d").
std::string placeholders(const std::string& text) {
    std::string found;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        for (const char* kind : {"02d", "d", "s"})
            if (text.compare(at + 1, std::char_traits<char>::length(kind), kind) == 0) {
                found += std::string("%") + kind;
                break;
            }
    }
    return found;
}

} // namespace

TEST(LocalizedKeys, EveryKeyTheCodeLooksUpExistsInBothLanguages) {
    for (const Table& table : kTables) {
        auto used = keysUsedInSources(table);
        if (std::string(table.file) == "strings.plist")
            for (const KeyFamily& family : kStringFamilies)
                for (int n = family.first; n <= family.last; ++n) used[family.stem + std::to_string(n)].insert("(built)");
        for (const char* language : kLanguages) {
            const pel::PlistValue texts = loadTable(language, table.file);
            for (const auto& [key, places] : used) {
                const std::string text = texts[key].asString();
                EXPECT_FALSE(text.empty()) << "\"" << key << "\" (used in " << *places.begin() << ") has no text in "
                                           << language << "/" << table.file;
            }
        }
    }
}

TEST(LocalizedKeys, TranslationsKeepTheKeysPlaceholders) {
    for (const Table& table : kTables) {
        for (const char* language : kLanguages) {
            const pel::PlistValue texts = loadTable(language, table.file);
            for (const auto& [key, value] : texts.asDict()) {
                EXPECT_EQ(placeholders(value.asString()), placeholders(key))
                    << language << "/" << table.file << ": \"" << key << "\" -> \"" << value.asString() << "\"";
            }
        }
    }
}
