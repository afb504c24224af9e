#include "save/UTSaveBackups.h"

#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {
// The day of a file named "save<digits>.db", or 0.
int backupDayOf(const std::string& name) {
    const std::string head = "save", tail = ".db";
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
    for (int old = day - kDaysKept; old >= 1 && exists(old); --old) {
        std::error_code ec;
        if (!fs::remove(pathFor(old), ec)) {
            pel::log("save: cannot remove old backup %s: %s", pathFor(old).c_str(), ec.message().c_str());
            return;
        }
    }
}

std::vector<int> UTSaveBackups::newestFirst() const {
    std::vector<std::pair<fs::file_time_type, int>> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        int day = backupDayOf(it->path().filename().string());
        std::error_code timeError;
        auto written = it->last_write_time(timeError);
        if (day > 0 && it->is_regular_file(timeError)) found.emplace_back(written, day);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<int> days;
    for (const auto& entry : found) days.push_back(entry.second);
    return days;
}
