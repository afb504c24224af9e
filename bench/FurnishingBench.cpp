// Furnishing mode in the busy level-11 restaurant: every check runs the path finder once per stove,
// table and seat, so a purchase's placement (which may try many tiles) and each tile of a drag are
// the moments the player could feel.

#include "model/HXRestaurant.h"
#include "BusyRestaurant.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "world/UTMathGeometry.h"

#include <benchmark/benchmark.h>

namespace {

const HXDetailedStaticItemVO* catalogueEntry(HXGameData* gd, int resId) {
    for (const auto& entry : gd->getDetailedStaticItems())
        if (entry->resId == resId) return entry.get();
    return nullptr;
}

// A bench bought and placed (and cancelled again, so every round finds the same floor). The last
// placed piece is the first seat, in the top corner of the floor: the rings around it are searched.
void BM_PlacePurchase(benchmark::State& state) {
    bench::BusyRestaurant busy(false);
    HXResturantScene* scene = busy.scene();
    HXGameData* gd = busy.gameData();
    notify::post(notify::N_GOTO_GONGJIANGPU);
    const HXDetailedStaticItemVO* bench = catalogueEntry(gd, 12001);
    HXStaticItemVO* seat = gd->getSeatItems().front();
    scene->onEditModeClick(utmath::calcPxPosCenter(seat->x, seat->y) + pel::Vec2{0, 32});
    scene->deselectStaticItems(true);
    int found = 0;
    for (auto _ : state) {
        notify::post(notify::N_UI_BUY_ITEM, pel::EventData::object(bench));
        found += scene->restaurant().isSuggestionFound() ? 1 : 0;
        scene->deselectStaticItems(false);
    }
    state.counters["placed"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    if (found != static_cast<int>(state.iterations())) state.SkipWithError("the bench found no place on the floor");
}
BENCHMARK(BM_PlacePurchase)->Unit(benchmark::kMillisecond);

// One tile of a drag: a table moved to the free aisle beside it and back, both checked in full.
void BM_DragOneTile(benchmark::State& state) {
    bench::BusyRestaurant busy(false);
    HXResturantScene* scene = busy.scene();
    HXGameData* gd = busy.gameData();
    notify::post(notify::N_GOTO_GONGJIANGPU);
    if (gd->getTableItems().size() < 48) {
        state.SkipWithError("not the furnished level-11 floor");
        return;
    }
    HXStaticItemVO* table = gd->getTableItems().front();
    const pel::Vec2 home{table->x, table->y}, aisle{table->x, table->y + 1};
    scene->onEditModeClick(utmath::calcPxPosCenter(home) + pel::Vec2{0, 32});
    for (auto _ : state) {
        scene->zxMoveItem(aisle);
        scene->zxMoveItem(home);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DragOneTile)->Unit(benchmark::kMicrosecond);

} // namespace
