// The save's worker: drain() returns only once every job posted has run to its end, the one
// under way included, so a backup is never closed or replaced half-written.

#include "save/UTSaveWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

TEST(SaveWorker, DrainWaitsForTheJobUnderWayAndTheOnesBehindIt) {
    UTSaveWorker worker;
    std::atomic<int> finished{0};
    std::atomic<bool> started{false};
    const auto slowJob = [&] {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ++finished;
    };
    worker.post(slowJob);
    while (!started) std::this_thread::yield(); // the queue is empty, the job still runs
    worker.drain();
    EXPECT_EQ(finished, 1);

    for (int i = 0; i < 3; ++i) worker.post(slowJob);
    worker.drain();
    EXPECT_EQ(finished, 4);
    worker.drain(); // nothing under way: returns at once
    EXPECT_EQ(finished, 4);
}
