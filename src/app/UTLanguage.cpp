/*
 * Chooses the language, looks texts up in that language's two tables and fills in their
 * placeholders. A table is read from the language's folder on its first lookup and then kept, so
 * the language should be settled before any text is asked for. After a later change, reloadTables
 * is needed for the texts to follow. Problems with a table are logged, and the game runs on with
 * keys in place of texts.
 */
#include "app/UTLanguage.h"

#include "engine/Log.h"
#include "engine/PropertyList.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Empty means no override, and getLanguage then asks the environment each time.
std::string& languageOverride() {
    static std::string lang;
    return lang;
}

// A string table, read on its first lookup and kept for the run.
struct StringTable {
    const char* fileName;
    std::optional<pel::PlistValue> entries;

    const pel::PlistValue& get() {
        if (!entries) {
            const std::string path = UTLanguage::getLocalizedConfPath(fileName);
            // An empty dictionary is stored before reading, so a failed load is logged once and
            // not tried again at each lookup.
            entries = pel::PlistValue(pel::PlistValue::Dict{});
            pel::PropertyList::Result read = pel::PropertyList::load(path);
            if (!read) pel::log("Texts: %s; every text of it shows as its key", read.error.c_str());
            else if (!read.value.isDict()) pel::log("Texts: %s is not a dictionary; every text of it shows as its key", path.c_str());
            else entries = std::move(read.value);
        }
        return *entries;
    }

    std::string lookup(const std::string& key) {
        std::string text = get()[key].asString();
        // A text that is missing or empty shows as its key in braces, such as "{title}", which
        // makes it easy to spot on screen.
        return text.empty() ? "{" + key + "}" : text;
    }
};

StringTable& strings() {
    static StringTable table{"strings.plist", std::nullopt};
    return table;
}

StringTable& jqStrings() {
    static StringTable table{"jqstrings.plist", std::nullopt};
    return table;
}

} // namespace

std::string UTLanguage::languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides alone: LC_ALL=C gives "en" even
        // when LANG is zh_CN.UTF-8.
        if (value && *value) return std::string(value).starts_with("zh") ? "zh" : "en";
    }
    return "en";
}

std::string UTLanguage::getLanguage() {
    return languageOverride().empty() ? languageFromEnvironment() : languageOverride();
}

bool UTLanguage::setLanguageOverride(const std::string& lang) {
    // Any other language is refused and the former override stays; an empty string is accepted and
    // clears it.
    if (!lang.empty() && lang != "zh" && lang != "en") return false;
    languageOverride() = lang;
    return true;
}

bool UTLanguage::isZH() { return getLanguage() == "zh"; }

std::string UTLanguage::getLocalizedConfPath(const std::string& name) { return getLanguage() + "/" + name; }

std::string UTLanguage::getLocalizedString(const std::string& key) { return strings().lookup(key); }

std::string UTLanguage::getLocalizedJQString(const std::string& key) { return jqStrings().lookup(key); }

std::string UTLanguage::getLocalizedFormat(const std::string& key, std::initializer_list<Arg> args) {
    return fill(getLocalizedString(key), args);
}

// Walks the format once: "%s: %02d%%" with "Day" and 5 gives "Day: 05%". Text from an argument is
// never scanned for placeholders itself.
std::string UTLanguage::fill(const std::string& format, std::initializer_list<Arg> args) {
    std::string out;
    auto next = args.begin();
    auto write = [&](bool padTwo) {
        const Arg& arg = *next++;
        // The argument's own type decides how it is written, so %s with an int prints the number
        // and %d with a string prints the text.
        if (const int* number = std::get_if<int>(&arg)) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, padTwo ? "%02d" : "%d", *number);
            out += buffer;
        } else {
            out += std::get<std::string>(arg);
        }
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        // Takes at most three characters, enough for "02d"; after a '%' at the very end it is
        // empty.
        const std::string rest = format.substr(i + 1, 3);
        std::size_t length = 0; // of the placeholder after '%'
        bool padTwo = false;
        if (rest.starts_with("%")) {
            out += '%';
            ++i;
            continue;
        }
        if (rest.starts_with("d") || rest.starts_with("s")) length = 1;
        else if (rest.starts_with("02d")) length = 3, padTwo = true;
        // For an unknown placeholder, or when the arguments have run out, only the '%' is written
        // here and the loop copies the rest, so the placeholder stays visible as it stands.
        if (length == 0 || next == args.end()) {
            out += '%';
            continue;
        }
        write(padTwo);
        // Skips the placeholder's letters; the loop's own increment steps past the '%'.
        i += length;
    }
    return out;
}

void UTLanguage::reloadTables() {
    // Dropping the entries makes the next lookup read the file again, from the folder of the
    // language set by then.
    strings().entries.reset();
    jqStrings().entries.reset();
}
