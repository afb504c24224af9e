/*
 * Names, finds and clears the daily backup files in one folder. The directory listing is the sole
 * record of which days exist: a day is read back from its file name, and pruning works on that
 * list. File system errors are taken as error codes, so a failed query or removal does not throw.
 */
#include "save/UTSaveBackups.h"

#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The day of a file named "save<digits>.db", or 0.
int backupDayOf(const std::string& name) {
    const std::string head = "save", tail = ".db";
    // The length check leaves one to nine digits, so std::stoi below cannot overflow an int:
    // "save12.db" gives 12, while ten digits give 0.
    if (name.size() <= head.size() + tail.size() || name.size() > head.size() + tail.size() + 9) return 0;
    if (name.compare(0, head.size(), head) != 0 || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return 0;
    return std::stoi(digits);
}
} // namespace

fs::path UTSaveBackups::pathFor(int day) const { return folder_ / ("save" + std::to_string(day) + ".db"); }

bool UTSaveBackups::exists(int day) const {
    std::error_code ec;
    return fs::is_regular_file(pathFor(day), ec);
}

void UTSaveBackups::prune(int day) const {
    // The days are collected before anything is removed, so the folder does not change under the
    // iterator, and gaps between days do not stop the pruning.
    for (int old : daysOnDisk()) {
        if (old > day - kDaysKept) continue;
        std::error_code ec;
        // remove also returns false for a file that is already gone, without an error, and that is
        // not logged.
        if (!fs::remove(pathFor(old), ec) && ec)
            pel::log("save: cannot remove old backup %s: %s", pathFor(old).c_str(), ec.message().c_str());
    }
}

std::vector<int> UTSaveBackups::daysOnDisk() const {
    std::vector<int> days;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        int day = backupDayOf(it->path().filename().string());
        std::error_code typeError;
        if (day > 0 && it->is_regular_file(typeError)) days.push_back(day);
    }
    return days;
}

// Files are judged by name alone, so this must not run while a backup is being written.
void UTSaveBackups::removeStaleTemporaries() const {
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t tmp = name.find(".db.tmp");
        // Skipping the three characters of ".db" splits "save12.db.tmp-wal" into "save12.db",
        // which must name a day, and ".tmp-wal".
        const std::string rest = tmp == std::string::npos ? "" : name.substr(tmp + 3);
        const bool backupTemp = (rest == ".tmp" || rest == ".tmp-journal" || rest == ".tmp-wal" || rest == ".tmp-shm") &&
                                backupDayOf(name.substr(0, tmp + 3)) > 0;
        const bool atomicTemp = name.rfind(".save", 0) == 0 && name.find(".db.tmp-") != std::string::npos;
        if (backupTemp || atomicTemp) stale.push_back(it->path());
    }
    for (const fs::path& path : stale) {
        std::error_code removeError;
        if (fs::remove(path, removeError)) pel::log("save: removed %s, left by a backup that was cut short", path.c_str());
        else if (removeError) pel::log("save: cannot remove %s: %s", path.c_str(), removeError.message().c_str());
    }
}
