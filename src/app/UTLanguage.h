#pragma once
// The language folder ("zh" or "en") and the localised texts. Every text the player sees is looked up
// here by its Chinese key; a missing text shows as the key in braces so it stands out on screen.

#include <initializer_list>
#include <string>
#include <variant>

class UTLanguage {
public:
    // One value for a placeholder of a localised format: "%d" takes a number, "%s" a text.
    using Arg = std::variant<int, std::string>;

    // "zh" or "en": the --lang choice when one was made, else the environment.
    static std::string getLanguage();
    // The environment's choice: the first of LC_ALL, LC_MESSAGES and LANG that is set (non-empty)
    // decides; "zh" when it starts with "zh", else "en".
    static std::string languageFromEnvironment();
    // The --lang flag; "zh" or "en", or "" to follow the environment again. Anything else is refused
    // (false) and changes nothing.
    static bool setLanguageOverride(const std::string& lang);
    static bool isZH();

    // "<language>/<name>", the resource path of a configuration file of the current language.
    static std::string getLocalizedConfPath(const std::string& name);

    // The text of `key` in "strings.plist" / "jqstrings.plist"; "{key}" when it is missing or empty.
    static std::string getLocalizedString(const std::string& key);
    static std::string getLocalizedJQString(const std::string& key);

    // The localised form of the format `key`, filled with `args` in order. Only "%d", "%02d", "%s" and
    // "%%" are understood; a placeholder without a value stays as it is and a value of the other kind
    // is written as it is, so a faulty translation can never read past its arguments.
    static std::string getLocalizedFormat(const std::string& key, std::initializer_list<Arg> args);
    static std::string fill(const std::string& format, std::initializer_list<Arg> args);

    // Forgets the loaded tables, so the next lookup reads them again (after a language change).
    static void reloadTables();
};
