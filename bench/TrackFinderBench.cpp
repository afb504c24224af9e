// Path finding on a level-11 floor: 18 x 18 tiles of premises with tables, chairs, stoves and
// counters, from the door to the far corner. Reports the median of repeated runs.

#include "world/HXRule.h"
#include "world/HXTrackFinder.h"

#include <benchmark/benchmark.h>

namespace {

// The floor grows from tiles 16..23 at level 1 by one row and column towards the top corner per
// level; level 11 spans tiles 6..23 on both axes, with the door at (20, 24) below it.
constexpr int kFloorLo = 6, kFloorHi = 23;

void furnish(HXTrackFinder& finder) {
    for (int y = kFloorLo; y <= kFloorHi; ++y)
        for (int x = kFloorLo; x <= kFloorHi; ++x) finder.removeObstruct({float(x), float(y)});
    // Rows of table-and-chair sets with aisles between them, stoves and counters along the walls.
    for (int y = kFloorLo + 2; y <= kFloorHi - 3; y += 3)
        for (int x = kFloorLo + 2; x <= kFloorHi - 3; x += 3) {
            finder.addObstruct({float(x), float(y)});
            finder.addObstruct({float(x + 1), float(y)});
        }
    for (int x = kFloorLo + 1; x <= kFloorHi - 1; x += 2) finder.addObstruct({float(x), float(kFloorLo)});
    for (int y = kFloorLo + 3; y <= kFloorHi - 3; y += 4) finder.addObstruct({float(kFloorLo), float(y)});
}

void BM_FindDoorToFarCorner(benchmark::State& state) {
    HXTrackFinder finder;
    furnish(finder);
    pel::Vec2 door = HXRule::getDoorPos();
    int x0 = int(door.x), y0 = int(door.y);
    if (finder.find(x0, y0, kFloorLo, kFloorLo).empty()) state.SkipWithError("no route on the bench floor");
    for (auto _ : state) {
        auto path = finder.find(x0, y0, kFloorLo, kFloorLo);
        benchmark::DoNotOptimize(path.data());
    }
}
// Repetitions report mean, median and spread; the median is the figure we track.
BENCHMARK(BM_FindDoorToFarCorner)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace
