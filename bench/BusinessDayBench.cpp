// One full business day of a busy level-11 restaurant, headless on the fixed 1/60 s step: every
// job staffed, charming handymen bringing customers, all seats taken; the worst frame of the day.
// Argument interface 0: the scene alone; 1: with the HUD and the world overlay, as the game plays.
// Argument frames 0: the day's processor time, against the calibration (SHA-256 of 200 MB) measured
// in the same run; 1: every frame timed on its own, for the worst frame of the day and its cause. The
// thread's processor clock is a system call that costs about a tenth of a busy day when read every
// frame, so the day's figure comes from days that read it only at their start and end.

#include "BusyRestaurant.h"
#include "Calibration.h"

#include "app/Notifications.h"
#include "model/HXRestaurant.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

namespace {

constexpr long kMaxFrames = 4 * 60 * 60 * 24; // four times a business day's frames

void BM_BusinessDay(benchmark::State& state) {
    const double calibration = bench::calibrationSeconds();
    const bool withInterface = state.range(0) != 0;
    const bool timeFrames = state.range(1) != 0;
    bench::BusyRestaurant busy(false, withInterface);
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
    // main thread's own processor time. That clock is a system call: each frame's end is read once
    // and is the next frame's start, so that the probes cost the day little.
    double worstFrame = 0, worstFrameCpu = 0, frameStartCpu = 0, worstCloseCpu = 0, worstMorningCpu = 0;
    const auto threadCpu = bench::threadCpuSeconds;
    double dayCpu = 0;
    long frames = 0, staffAtWork = 0, charactersPeak = 0, followersPeak = 0;
    std::string worstWhere; // the processor time's worst frame: when in the day it came
    // A frame of the game: `work` (a director step, or the player's tap that opens the day).
    auto timed = [&](auto work, const char* where) {
        ++frames;
        if (!timeFrames) {
            work();
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const int minute = gd->getMinutes();
        const bool open = scene->restaurant().isOpenForBusiness();
        work();
        worstFrame = std::max(worstFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const double endCpu = threadCpu(), cpu = endCpu - frameStartCpu;
        frameStartCpu = endCpu;
        const char* when = where ? where : open && !scene->restaurant().isOpenForBusiness() ? "the close" : "business";
        if (when == std::string_view("the close")) worstCloseCpu = std::max(worstCloseCpu, cpu);
        if (when == std::string_view("the morning start")) worstMorningCpu = std::max(worstMorningCpu, cpu);
        if (cpu > worstFrameCpu) {
            worstFrameCpu = cpu;
            worstWhere = std::string("worst frame: ") + when + " at " + HXGameData::clockTimeOf(minute);
        }
    };
    auto timedStep = [&](const char* where = nullptr) { timed([&] { director.step(pel::Director::kFrameInterval); }, where); };
    for (auto _ : state) {
        state.PauseTiming();
        busy.restock();
        dayOver = false;
        state.ResumeTiming();
        const double dayStart = frameStartCpu = threadCpu();
        timed([&] { scene->restaurant().startDay(); }, "the morning start");
        staffAtWork += static_cast<long>(scene->restaurant().getEmployees().size());
        for (long frame = 0; !dayOver; ++frame) {
            if (frame == kMaxFrames) {
                state.SkipWithError("the business day never ended");
                break;
            }
            timedStep();
            if (frame % 600 == 0) {
                long seated = 0;
                for (const auto& [id, piece] : scene->restaurant().getStaticItems())
                    seated += piece->getType() == eStaticItemType::Seat && piece->isLocked();
                seatedPeak = std::max(seatedPeak, seated);
                if (HXSceneOverlay* overlay = scene->getOverlay()) followersPeak = std::max(followersPeak, static_cast<long>(overlay->getChildren().size()));
                charactersPeak = std::max(charactersPeak, static_cast<long>(scene->restaurant().getBaixings().size() + scene->restaurant().getEmployees().size()));
                if (timeFrames) frameStartCpu = threadCpu(); // the counting above is no frame's
            }
        }
        // The day change: the fade in and the next day's start, before the next business day.
        for (int frame = 0; frame < 75; ++frame) timedStep("the day change");
        dayCpu += threadCpu() - dayStart;
    }
    state.counters["bills/day"] = benchmark::Counter(static_cast<double>(bills), benchmark::Counter::kAvgIterations);
    state.counters["entered/day"] = benchmark::Counter(static_cast<double>(entered), benchmark::Counter::kAvgIterations);
    state.counters["ran away/day"] = benchmark::Counter(static_cast<double>(ranAway), benchmark::Counter::kAvgIterations);
    state.counters["seats"] = static_cast<double>(seats);
    state.counters["seated peak"] = static_cast<double>(seatedPeak);
    state.counters["staff/day"] = benchmark::Counter(static_cast<double>(staffAtWork), benchmark::Counter::kAvgIterations);
    state.counters["characters peak"] = static_cast<double>(charactersPeak);
    if (withInterface) state.counters["followers peak"] = static_cast<double>(followersPeak);
    state.counters["frames/day"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    const double days = static_cast<double>(state.iterations());
    if (timeFrames) {
        state.counters["worst frame ms"] = worstFrame * 1000;
        state.counters["worst frame cpu ms"] = worstFrameCpu * 1000;
        state.counters["close cpu ms"] = worstCloseCpu * 1000;
        state.counters["morning start cpu ms"] = worstMorningCpu * 1000;
        state.SetLabel(worstWhere);
    }
    // With frames:1 the figure holds the clock's readings too.
    state.counters["day cpu/calibration"] = dayCpu / days / calibration;
    state.counters["calibration s"] = calibration;
    // A day that is not the busy day measures something else: say so instead of a figure.
    if (seatedPeak < seats || seats < 48) state.SkipWithError("the floor never filled: not a busy day");
    else if (charactersPeak < 100) state.SkipWithError("fewer than 100 characters on the map");
    else if (bills < 50 * static_cast<long>(days)) state.SkipWithError("fewer than 50 guests served a day");
    else if (staffAtWork < 26 * static_cast<long>(days)) state.SkipWithError("staff missing from work");
    else if (withInterface && followersPeak < 50) state.SkipWithError("the overlay follows hardly anybody");
}
BENCHMARK(BM_BusinessDay)
    ->ArgNames({"interface", "frames"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(5);

} // namespace
