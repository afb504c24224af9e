#pragma once
// The daily backups "save%d.db" beside the save: their names, which exist, and the pruning that
// keeps the last eight days.

#include <filesystem>
#include <vector>

class UTSaveBackups {
public:
    static constexpr int kDaysKept = 8;

    UTSaveBackups() = default;
    explicit UTSaveBackups(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path pathFor(int day) const;
    bool exists(int day) const;
    // After backup `day`: removes day-8, day-9, ... and stops at the first one that is missing.
    void prune(int day) const;
    // Every backup on disk, the most recently written first (after a rewind the highest day
    // number may belong to an abandoned future).
    std::vector<int> newestFirst() const;

private:
    std::filesystem::path folder_;
};
