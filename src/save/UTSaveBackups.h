#pragma once
// The daily backups "save%d.db" beside the save: their names, which exist, the pruning that keeps
// the last eight days, and the temporaries a backup cut short leaves behind.

#include <filesystem>
#include <vector>

class UTSaveBackups {
public:
    static constexpr int kDaysKept = 8;

    UTSaveBackups() = default;
    explicit UTSaveBackups(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path pathFor(int day) const;
    bool exists(int day) const;
    // After backup `day`: removes every backup of day-8 and before. A day whose backup failed leaves a
    // gap, and the older ones are removed all the same.
    void prune(int day) const;
    // The days of every backup on disk, in no particular order.
    std::vector<int> daysOnDisk() const;
    // Removes what a backup or a restore cut short by a kill leaves beside the save: "save<N>.db.tmp"
    // with its journal or log files, and the hidden temporaries of an atomic write of a save file.
    void removeStaleTemporaries() const;

private:
    std::filesystem::path folder_;
};
