#pragma once
// The key-value settings store: a few named booleans, integers and strings kept in one small property
// list, "settings.plist", in the writable directory.
//
// The file is read on first use. Every set writes the whole file atomically (FileSystem::
// writeFileAtomically), so a crash leaves the old or the new file, never a torn one. A missing file means
// every key is missing; an unreadable or corrupt one is logged with its name, kept aside as
// "settings.plist.damaged" and read as empty.

#include "engine/PropertyList.h"

#include <string>

namespace pel {

class Settings {
public:
    static Settings& get();

    static constexpr const char* fileName = "settings.plist";

    // A missing key (or one of another kind that does not convert) reads as `def`.
    bool getBool(const std::string& key, bool def = false);
    int getInt(const std::string& key, int def = 0);
    std::string getString(const std::string& key, const std::string& def = {});
    bool has(const std::string& key);

    // Stores and writes the file; false (logged) when the file could not be written, though the value is
    // kept for this run.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

    // Forgets what was read; the next access reads the file again (from the writable directory as it is
    // then). Tests use it to simulate a restart.
    void reload();

    // The settings file's full path.
    std::string filePath() const;

private:
    Settings() = default;
    void ensureLoaded();
    void keepAside(const std::string& problem);
    bool store(const std::string& key, PlistValue value);
    bool save();

    bool loaded_ = false;
    std::string path_; // the file the values were read from
    PlistValue values_;
};

} // namespace pel
