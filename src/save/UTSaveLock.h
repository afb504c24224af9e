#pragma once
// Claims the data folder for this copy of the game, so that two copies started on the same folder
// never write the same save. The claim is an advisory lock on the folder itself: it needs no file of
// its own, works in a read-only folder and ends with the process, however it ends.

#include <string>

class UTSaveLock {
public:
    UTSaveLock() = default;
    ~UTSaveLock() { release(); }
    UTSaveLock(const UTSaveLock&) = delete;
    UTSaveLock& operator=(const UTSaveLock&) = delete;

    // True when this copy now holds the folder; false when another running copy holds it. A folder
    // that cannot be locked at all (a file system without locks) counts as held, with a log line.
    bool acquire(const std::string& folder);
    void release();

private:
    int fd_ = -1;
};
