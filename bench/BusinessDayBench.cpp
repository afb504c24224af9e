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
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A full level-11 floor that stays workable: six rows of eight seat-table pairs (48 seats) with an
// aisle under each row and a free column on the door's side, eight stoves facing the last aisle
// (fewer chefs leave most guests unserved; seat pairs back to back halve the bills) and two counters
// by the door; 26 members of staff paid well above their fair salary, so nobody resigns.
void furnish(HXGameData* gd) {
    gd->setLevel(HXGameData::kMaxLevel);
    std::vector<int> starter;
    for (const auto& piece : gd->getStaticItems()) starter.push_back(piece->id);
    for (int id : starter) gd->delStaticItem(id);
    auto add = [gd](eStaticItemType type, int resId, int direction, int x, int y) {
        gd->addStaticItem(HXStaticItemVO::create(type, resId, direction, static_cast<float>(x), static_cast<float>(y)));
    };
    for (int y : {7, 9, 11, 13, 15, 17})
        for (int x = 6; x <= 20; x += 2) {
            add(eStaticItemType::Seat, 12001, 3, x, y);
            add(eStaticItemType::Table, 11001, 1, x + 1, y);
        }
    for (int x = 6; x <= 20; x += 2) add(eStaticItemType::Chufang, 13001, 2, x, 19);
    add(eStaticItemType::Guitai, 14001, 1, 10, 23);
    add(eStaticItemType::Guitai, 14001, 1, 14, 23);
    gd->pairTableSeats();
    auto hire = [gd](eEmployeeType type, int count) {
        for (int i = 0; i < count; ++i) {
            auto vo = std::make_unique<HXEmployeeVO>();
            vo->type = vo->typeToday = type;
            vo->head = 102;
            vo->body = 501;
            vo->minjie = vo->jisuan = vo->chuyi = 80;
            vo->meili = 100;
            vo->xinzi = 3 * vo->fairSalary(1000) + 100;
            gd->addEmployee(std::move(vo));
        }
    };
    hire(eEmployeeType::ChuShi, 8);
    hire(eEmployeeType::XiaoEr, 12);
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

    // The worst frame counts every frame of the day, the day change (backup and next morning) included.
    double worstFrame = 0;
    long frames = 0, staffAtWork = 0, charactersPeak = 0;
    auto timedStep = [&] {
        const auto start = std::chrono::steady_clock::now();
        director.step(pel::Director::kFrameInterval);
        worstFrame = std::max(worstFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    };
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& [id, shicai] : gd->getShiCaiMap()) gd->addShiCaiOwnCount(id, 1000 - shicai->ownCount);
        gd->setCash(1000000);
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

    HXResturantScene::destroyInstance();
    HXGameData::destroyInstance();
    HXPoChanController::destroyInstance();
    director.reset();
    pel::setLogQuiet(false);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BusinessDay)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

} // namespace
