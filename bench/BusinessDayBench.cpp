// One full business day of a busy level-11 restaurant, headless on the fixed 1/60 s step: every
// job staffed, charming handymen bringing a customer every half second, all seats taken.

#include "tests/scene/PlainFrames.h"

#include "app/Notifications.h"
#include "progress/HXPoChanController.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"
#include "world/HXStaticItem.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A level-11 game: rows of tables with their chairs on the larger floor, three stoves, two counters
// and fourteen members of staff who work for nothing.
void furnish(HXGameData* gd) {
    gd->setLevel(HXGameData::kMaxLevel);
    auto add = [gd](eStaticItemType type, int resId, int direction, int x, int y) {
        gd->addStaticItem(HXStaticItemVO::create(type, resId, direction, static_cast<float>(x), static_cast<float>(y)));
    };
    for (int y = 7; y <= 15; y += 2)
        for (int x = 7; x <= 13; x += 3) {
            add(eStaticItemType::Seat, 12001, 3, x, y);
            add(eStaticItemType::Table, 11001, 1, x + 1, y);
        }
    add(eStaticItemType::Chufang, 13001, 2, 9, 18);
    add(eStaticItemType::Chufang, 13001, 2, 12, 18);
    add(eStaticItemType::Guitai, 14001, 1, 10, 23);
    gd->pairTableSeats();
    auto hire = [gd](eEmployeeType type, int count) {
        for (int i = 0; i < count; ++i) {
            auto vo = std::make_unique<HXEmployeeVO>();
            vo->type = vo->typeToday = type;
            vo->head = 102;
            vo->body = 501;
            vo->minjie = vo->jisuan = vo->chuyi = 80;
            vo->meili = 100;
            gd->addEmployee(std::move(vo));
        }
    };
    hire(eEmployeeType::ChuShi, 3);
    hire(eEmployeeType::XiaoEr, 5);
    hire(eEmployeeType::ZhangGui, 2);
    hire(eEmployeeType::ZaYi, 4);
}

void BM_BusinessDay(benchmark::State& state) {
    char folder[] = "/tmp/pelmora-day-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("PELMORA_DATA_DIR", folder, 1);
    pel::Director& director = pel::Director::get();
    director.reset();
    pel::setLogQuiet(true);
    pel::Random::shared().seed(3);
    std::srand(3);
    pel::test::addRestaurantFrames();
    {
        HXGameData* gd = HXGameData::getInstance();
        gd->loadGameState();
        gd->startDayCelue();
        furnish(gd);
        HXGameData::destroyInstance();
    }
    HXResturantScene* scene = HXResturantScene::getInstance();
    HXGameData* gd = HXGameData::getInstance();
    director.runScene(scene->getContainer()->shared_from_this());
    bool dayOver = false;
    long bills = 0, seatedPeak = 0, entered = 0, ranAway = 0;
    director.events().listen(notify::N_BAIXING_ENTER, [&](const pel::EventData&) { ++entered; });
    director.events().listen(notify::N_BAIXING_RUNAWAY, [&](const pel::EventData&) { ++ranAway; });
    director.events().listen(notify::N_GAMEDATA_TODAY_CHANGED, [&](const pel::EventData&) { dayOver = true; });
    director.events().listen(notify::N_BAIXING_JIEZHANG, [&](const pel::EventData&) { ++bills; });
    const long seats = static_cast<long>(gd->getSeatItems().size());

    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& [id, shicai] : gd->getShiCaiMap()) gd->addShiCaiOwnCount(id, 1000 - shicai->ownCount);
        dayOver = false;
        state.ResumeTiming();
        scene->startDay();
        for (long frame = 0; !dayOver; ++frame) {
            director.step(pel::Director::kFrameInterval);
            if (frame % 600 == 0) {
                long seated = 0;
                for (const auto& [id, piece] : scene->getStaticItems())
                    seated += piece->getType() == eStaticItemType::Seat && piece->isLocked();
                seatedPeak = std::max(seatedPeak, seated);
            }
        }
        // The day change: the fade in and the next day's start, before the next business day.
        for (int frame = 0; frame < 75; ++frame) director.step(pel::Director::kFrameInterval);
    }
    state.counters["bills/day"] = benchmark::Counter(static_cast<double>(bills), benchmark::Counter::kAvgIterations);
    state.counters["entered/day"] = benchmark::Counter(static_cast<double>(entered), benchmark::Counter::kAvgIterations);
    state.counters["ran away/day"] = benchmark::Counter(static_cast<double>(ranAway), benchmark::Counter::kAvgIterations);
    state.counters["seats"] = static_cast<double>(seats);
    state.counters["seated peak"] = static_cast<double>(seatedPeak);

    HXResturantScene::destroyInstance();
    HXGameData::destroyInstance();
    HXPoChanController::destroyInstance();
    director.reset();
    pel::setLogQuiet(false);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BusinessDay)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

} // namespace
