/*
 * Getters, setters and removal all pass through ensureLoaded(), which fills values_ from the
 * property list on first use. A change then goes on to save(), which writes the whole dictionary
 * back. The flag, the path and the values belong together: the path is fixed at load time, so
 * reads and writes use the same file until reload() resets all three.
 */
#include "engine/Settings.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <filesystem>
#include <system_error>

namespace pel {

Settings& Settings::get() {
    static Settings instance;
    return instance;
}

std::string Settings::filePath() const { return FileSystem::get().writablePath() + fileName; }

void Settings::reload() {
    loaded_ = false;
    path_.clear();
    values_ = PlistValue();
}

void Settings::ensureLoaded() {
    if (loaded_) return;
    // Set before the read, so a missing or rejected file is not tried again on each access; the
    // empty dictionary assigned below then stays in use.
    loaded_ = true;
    path_ = filePath();
    values_ = PlistValue(PlistValue::Dict{});
    FileSystem& files = FileSystem::get();
    if (!files.exists(path_)) return;
    PropertyList::Result read = PropertyList::load(path_);
    if (!read) {
        keepAside(read.error);
        return;
    }
    if (!read.value.isDict()) {
        keepAside(path_ + ": the top value is not a dictionary");
        return;
    }
    values_ = std::move(read.value);
}

void Settings::keepAside(const std::string& problem) {
    // The broken file is kept for a look, not overwritten by the next change.
    const std::string aside = path_ + ".damaged";
    std::error_code ec;
    // The error_code form reports a failed rename without throwing, so loading still ends with
    // defaults.
    std::filesystem::rename(path_, aside, ec);
    if (ec)
        log("Settings: ignoring the settings file: %s; using defaults (it could not be kept aside: %s)",
            problem.c_str(), ec.message().c_str());
    else
        log("Settings: ignoring the settings file: %s; kept as %s, using defaults", problem.c_str(), aside.c_str());
}

bool Settings::getBool(const std::string& key, bool def) {
    ensureLoaded();
    return values_[key].asBool(def);
}

int Settings::getInt(const std::string& key, int def) {
    ensureLoaded();
    return values_[key].asInt(def);
}

std::string Settings::getString(const std::string& key, const std::string& def) {
    ensureLoaded();
    const PlistValue* v = values_.find(key);
    return v ? v->asString(def) : def;
}

bool Settings::has(const std::string& key) {
    ensureLoaded();
    return values_.find(key) != nullptr;
}

bool Settings::setBool(const std::string& key, bool value) { return store(key, PlistValue(value)); }
bool Settings::setInt(const std::string& key, int value) { return store(key, PlistValue(value)); }
bool Settings::setString(const std::string& key, const std::string& value) {
    return store(key, PlistValue(value));
}

bool Settings::remove(const std::string& key) {
    ensureLoaded();
    // An absent key changes nothing, so the file is not written and the removal counts as done.
    if (!values_.erase(key)) return true;
    return save();
}

bool Settings::store(const std::string& key, PlistValue value) {
    ensureLoaded();
    values_.set(key, std::move(value));
    return save();
}

bool Settings::save() {
    // path_ is filled by ensureLoaded(), so callers must run that first, as store() and remove()
    // do.
    if (!FileSystem::get().writeFileAtomically(path_, PropertyList::write(values_))) {
        log("Settings: the change is kept for this run only");
        return false;
    }
    return true;
}

} // namespace pel
