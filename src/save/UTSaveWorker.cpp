/*
 * Runs posted jobs one at a time, in posting order, on a thread the first post() starts, or inside
 * post() itself when runsInline() holds. mutex_ guards the queue and busy_; wake_ announces work
 * or stopping, idle_ an emptied queue.
 */
#include "save/UTSaveWorker.h"

#include <unistd.h>

UTSaveWorker::~UTSaveWorker() {
    if (!thread_.joinable()) return;
    if (owner_ != ::getpid()) {
        thread_.detach(); // a forked copy: the thread lives in the parent only
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool UTSaveWorker::runsInline() const {
#ifdef __EMSCRIPTEN__
    return true;
#else
    // After a fork the child's copy still looks joinable, but no thread would ever take its queued
    // jobs.
    return thread_.joinable() && owner_ != ::getpid();
#endif
}

void UTSaveWorker::post(Job job) {
    if (runsInline()) {
        job();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) {
            owner_ = ::getpid();
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

void UTSaveWorker::drain() {
    if (runsInline()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void UTSaveWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping, with nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking: the queue may already be empty, and drain() would otherwise return
        // while this job runs.
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}
