// One full business day of a busy level-11 restaurant, headless on the fixed 1/60 s step: every
// job staffed, charming handymen bringing customers, all seats taken; the worst frame of the day.

#include "BusyRestaurant.h"

#include "app/Notifications.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

void BM_BusinessDay(benchmark::State& state) {
    bench::BusyRestaurant busy(false);
    if (!busy.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    pel::Director& director = pel::Director::get();
    HXResturantScene* scene = busy.scene();
    HXGameData* gd = busy.gameData();
    bool dayOver = false;
    long bills = 0, seatedPeak = 0, entered = 0, ranAway = 0;
    director.events().listen(notify::N_BAIXING_ENTER, [&](const pel::EventData&) { ++entered; });
    director.events().listen(notify::N_BAIXING_RUNAWAY, [&](const pel::EventData&) { ++ranAway; });
    director.events().listen(notify::N_GAMEDATA_TODAY_CHANGED, [&](const pel::EventData&) { dayOver = true; });
    director.events().listen(notify::N_BAIXING_JIEZHANG, [&](const pel::EventData&) { ++bills; });
    const long seats = static_cast<long>(gd->getSeatItems().size());

    // The worst frame counts every frame of the day, the day change (backup and next morning) included:
    // in wall time (waits on the disk show there; so do other programs on a busy machine) and in the
    // main thread's own processor time.
    double worstFrame = 0, worstFrameCpu = 0;
    auto threadCpu = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    long frames = 0, staffAtWork = 0, charactersPeak = 0;
    auto timedStep = [&] {
        const double startCpu = threadCpu();
        const auto start = std::chrono::steady_clock::now();
        director.step(pel::Director::kFrameInterval);
        worstFrame = std::max(worstFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        worstFrameCpu = std::max(worstFrameCpu, threadCpu() - startCpu);
        ++frames;
    };
    for (auto _ : state) {
        state.PauseTiming();
        busy.restock();
        dayOver = false;
        state.ResumeTiming();
        scene->startDay();
        staffAtWork += static_cast<long>(scene->getEmployees().size());
        for (long frame = 0; !dayOver; ++frame) {
            timedStep();
            if (frame % 600 == 0) {
                long seated = 0;
                for (const auto& [id, piece] : scene->getStaticItems())
                    seated += piece->getType() == eStaticItemType::Seat && piece->isLocked();
                seatedPeak = std::max(seatedPeak, seated);
                charactersPeak = std::max(charactersPeak, static_cast<long>(scene->getBaixings().size() + scene->getEmployees().size()));
            }
        }
        // The day change: the fade in and the next day's start, before the next business day.
        for (int frame = 0; frame < 75; ++frame) timedStep();
    }
    state.counters["bills/day"] = benchmark::Counter(static_cast<double>(bills), benchmark::Counter::kAvgIterations);
    state.counters["entered/day"] = benchmark::Counter(static_cast<double>(entered), benchmark::Counter::kAvgIterations);
    state.counters["ran away/day"] = benchmark::Counter(static_cast<double>(ranAway), benchmark::Counter::kAvgIterations);
    state.counters["seats"] = static_cast<double>(seats);
    state.counters["seated peak"] = static_cast<double>(seatedPeak);
    state.counters["staff/day"] = benchmark::Counter(static_cast<double>(staffAtWork), benchmark::Counter::kAvgIterations);
    state.counters["characters peak"] = static_cast<double>(charactersPeak);
    state.counters["frames/day"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["worst frame ms"] = worstFrame * 1000;
    state.counters["worst frame cpu ms"] = worstFrameCpu * 1000;

}
BENCHMARK(BM_BusinessDay)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

} // namespace
