#pragma once
// The save's work that waits on the disk (the daily backup, the day's checkpoint), done off the game's
// frames: jobs run one at a time, in the order posted, on a thread of their own, started on first
// use. drain() waits until every job posted so far has run. Where there are no threads (the browser)
// or in a process forked after the thread started, jobs run at once, on the caller's thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/types.h>

class UTSaveWorker {
public:
    using Job = std::function<void()>;

    UTSaveWorker() = default;
    ~UTSaveWorker(); // runs what is left, then ends the thread
    UTSaveWorker(const UTSaveWorker&) = delete;
    UTSaveWorker& operator=(const UTSaveWorker&) = delete;

    void post(Job job);
    void drain();

private:
    bool runsInline() const;
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
    pid_t owner_ = 0; // the process that started the thread
};
