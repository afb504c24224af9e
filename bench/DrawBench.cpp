// Drawing with the software renderer. One drawn frame of a busy restaurant: the town map with a
// level-11 floor, walls, furniture, 100 characters (body and head), their emoji and a few HUD labels,
// from the generated sheets, into a 640 × 960 picture. One frame of the game itself: the busy
// level-11 restaurant four hours into its day, as the scene shows it (its zoom, mirrored
// characters walking and working). And a player's first launch on an empty data folder up to the
// first drawn frame, as a whole process (pelmora --screenshot --frames 1). And the largest map the
// game accepts, 256 × 256 tiles, seen from its middle.

#include "model/HXRestaurant.h"
#include "BusyRestaurant.h"
#include "Calibration.h"
#include "Screen.h"

#include "app/HXResUtil.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TileMapNode.h"
#include "engine/TmxMap.h"
#include "world/UTMathGeometry.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kFloorGid = 2;
constexpr int kFirstTile = 7, kLastTile = 24; // the premises at level 11

pel::Ptr<pel::Node> busyRestaurant() {
    for (const char* sheet : {"roles.plist", "sceneobj.plist", "UI.plist"})
        pel::SpriteFrameCache::get().addSpriteFramesWithFile(sheet);
    auto root = pel::Node::create();
    auto map = pel::TileMapNode::create("scene.tmx");
    if (!map) return nullptr;
    for (int x = kFirstTile; x <= kLastTile; ++x)
        for (int y = kFirstTile; y <= kLastTile; ++y) map->setTileGid("insideLayer", x, y, kFloorGid);
    // The view the player gets: the middle of the premises in the middle of the screen.
    const pel::Vec2 middle = utmath::calcPxPosCenter(16, 16);
    map->setPosition(320 - middle.x, 480 - middle.y);
    root->addChild(map);
    auto world = pel::Node::create();
    map->addChild(world, 10);
    for (int i = kFirstTile; i <= kLastTile; ++i) { // walls along the back edges
        for (pel::Vec2 tile : {pel::Vec2(static_cast<float>(i), kFirstTile - 1.0f), pel::Vec2(kFirstTile - 1.0f, static_cast<float>(i))}) {
            auto wall = pel::Sprite::create("16001.png");
            wall->setAnchorPoint({0.5f, 0});
            wall->setPosition(utmath::calcPxPosCenter(tile));
            world->addChild(wall);
        }
    }
    const int furniture[] = {11001, 12001, 13001, 14001, 11002, 12002, 17001, 17003};
    for (int i = 0; i < 60; ++i) {
        auto piece = pel::Sprite::create(HXResUtil::getStaticItemFrame(furniture[i % 8]));
        piece->setAnchorPoint({0.5f, 0});
        piece->setPosition(utmath::calcPxPosCenter(static_cast<float>(kFirstTile + (i * 7) % 18), static_cast<float>(kFirstTile + (i * 5) % 18)));
        world->addChild(piece);
    }
    for (int i = 0; i < 100; ++i) {
        auto person = pel::Node::create();
        const auto d = static_cast<eDirection>(1 + i % 4);
        auto body = pel::Sprite::create(HXResUtil::getBodyFrame(i % 2 ? 501 : 701, d, ePeopleAct::Moving, 1 + i % 4)); // four frames
        auto head = pel::Sprite::create(HXResUtil::getHeadFrame(101 + i % 30, i % 4 < 2));
        // Laid out and scaled as a walking character draws itself.
        body->setAnchorPoint({0.5f, 0});
        body->setPosition(0, 8.57f);
        head->setPosition(0, 77.57f);
        person->setScale(1.4f);
        person->addChild(body);
        person->addChild(head);
        if (i % 4 == 0) {
            auto emoji = pel::Sprite::create("eHappy2");
            emoji->setPosition(0, 125);
            person->addChild(emoji);
        }
        person->setPosition(utmath::calcPxPosCenter(static_cast<float>(kFirstTile + (i * 3) % 18), static_cast<float>(kFirstTile + (i * 11) % 18)));
        world->addChild(person);
    }
    for (int i = 0; i < 6; ++i) {
        auto label = pel::Label::create(i % 2 ? "今日顾客 12 有效顾客 9" : "Day 3  12:30", "font.ttf", 24);
        label->enableOutline({0, 0, 0, 255}, 2);
        label->setPosition(320, 900 - 40.0f * static_cast<float>(i));
        root->addChild(label);
    }
    return root;
}

// A 640 × 960 offscreen picture that also measures the labels' text; null (the benchmark skipped) when
// it cannot be had.
std::unique_ptr<desktop::Screen> openScreen(benchmark::State& state) {
    std::string error;
    auto screen = desktop::Screen::openOffscreen(640, 960, error);
    if (screen) pel::TextMeasurer::install(&screen->text());
    else state.SkipWithError(error.c_str());
    return screen;
}

// Argument as for BM_DrawGameFrame below. 5.45 ms before, 2.9 ms now.
void BM_DrawBusyRestaurant(benchmark::State& state) {
    auto screen = openScreen(state);
    if (!screen) return;
    screen->renderer().setPreparesCopies(state.range(0) != 0);
    auto root = busyRestaurant();
    if (!root) {
        state.SkipWithError("scene.tmx could not be read: run from the build tree or set PELMORA_RES_DIR");
        return;
    }
    for (auto _ : state) {
        screen->draw(*root);
        benchmark::DoNotOptimize(screen->surface()->pixels);
    }
    state.counters["quads"] = screen->renderer().drawCalls();
    state.counters["prepared"] = screen->renderer().preparedCopies();
    // Walls, furniture, 100 characters of two pictures each and their emoji: fewer is another picture.
    if (screen->renderer().drawCalls() < 400) state.SkipWithError("fewer than 400 quads: the restaurant is not drawn");
    pel::TextMeasurer::install(nullptr);
    pel::SpriteFrameCache::get().removeAll();
}
BENCHMARK(BM_DrawBusyRestaurant)->ArgName("prepared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Argument prepared 1: scaled and mirrored copies and the ground drawn from pictures made for the view
// in use, as the game draws; 0: each copy scaled anew and the ground drawn cell by cell, as every
// frame was before. Argument zooming 1: the player zooms in and out by 1 % a frame, so copies are drawn
// from pictures made for nearby sizes. With prepared pictures the counter "cpu/unprepared" is the
// frame's processor time against the same frames drawn unprepared, measured after the timed frames.
// Medians of 3 runs on the shared 15-core machine: unprepared 11.1 ms; still 1.24 ms (0.11); zooming
// 5.4 ms (0.52) when a copy got its own picture only once its size had recurred, 2.5 ms (0.23) now.
void BM_DrawGameFrame(benchmark::State& state) {
    auto screen = openScreen(state);
    if (!screen) return;
    const bool prepared = state.range(0) != 0, zooming = state.range(1) != 0;
    screen->renderer().setPreparesCopies(prepared);
    pel::Director& director = pel::Director::get();
    director.setDrawing(true);
    {
        bench::BusyRestaurant busy(true);
        if (!busy.ok()) {
            state.SkipWithError("no temporary folder");
        } else {
            busy.restock();
            busy.scene()->restaurant().startDay();
            // About four hours of the game clock: the floor full, the queues long.
            for (int frame = 0; frame < 7200; ++frame) director.step(pel::Director::kFrameInterval);
            float factor = 1.01f;
            int frame = 0;
            auto drawFrame = [&](bool zoom) {
                if (zoom) {
                    if (++frame % 40 == 0) factor = 1 / factor; // in and out, within the zoom's bounds
                    busy.scene()->zoomAbout({320, 480}, factor);
                }
                screen->draw(*director.getRunningScene());
                benchmark::DoNotOptimize(screen->surface()->pixels);
            };
            for (auto _ : state) drawFrame(zooming);
            state.counters["quads"] = screen->renderer().drawCalls();
            state.counters["prepared"] = screen->renderer().preparedCopies();
            const auto characters = busy.scene()->restaurant().getBaixings().size() + busy.scene()->restaurant().getEmployees().size();
            state.counters["characters"] = static_cast<double>(characters);
            // The streets and trees alone draw some 400 quads; the busy premises over a thousand.
            if (characters < 100) state.SkipWithError("fewer than 100 characters on the map: not the busy restaurant");
            else if (screen->renderer().drawCalls() < 1000) state.SkipWithError("fewer than 1000 quads: the restaurant is not drawn");
            if (prepared) {
                // Whole rounds of the zoom in and out (or still frames), then the same frames unprepared.
                constexpr int kFrames = 160;
                auto cpuOf = [&](bool zoom) {
                    const double start = bench::threadCpuSeconds();
                    for (int f = 0; f < kFrames; ++f) drawFrame(zoom);
                    return bench::threadCpuSeconds() - start;
                };
                for (int f = 0; f < 2; ++f) drawFrame(zooming); // the pictures for the view
                const double frames = cpuOf(zooming);
                screen->renderer().setPreparesCopies(false);
                state.counters["cpu/unprepared"] = frames / cpuOf(zooming);
            }
        }
    }
    director.setDrawing(false);
    pel::TextMeasurer::install(nullptr);
}
BENCHMARK(BM_DrawGameFrame)
    ->ArgNames({"prepared", "zooming"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// A modder's ground of one pixel under the whole town: the repeat that once drew a quad per pixel.
void BM_DrawOnePixelGround(benchmark::State& state) {
    namespace fs = std::filesystem;
    auto screen = openScreen(state);
    if (!screen) return;
    const fs::path dot = fs::temp_directory_path() / ("pelmora-dot-bench-" + std::to_string(getpid()) + ".png");
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 60, 160, 60, 255));
    IMG_SavePNG(pixel, dot.c_str());
    SDL_FreeSurface(pixel);
    pel::SpriteFrame ground;
    ground.name = ground.texture = dot.string();
    ground.rect = {0, 0, 4096, 2048};
    ground.sourceSize = ground.rect.size;
    auto root = pel::Node::create();
    auto sprite = pel::Sprite::create();
    sprite->setSpriteFrame(ground);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(-1700, -600);
    root->addChild(sprite);
    pel::setLogQuiet(true);
    for (auto _ : state) {
        screen->draw(*root);
        benchmark::DoNotOptimize(screen->surface()->pixels);
    }
    pel::setLogQuiet(false);
    state.counters["quads"] = screen->renderer().drawCalls();
    if (screen->renderer().drawCalls() != 1) state.SkipWithError("the ground is not drawn as one quad");
    fs::remove(dot);
    pel::TextMeasurer::install(nullptr);
}
BENCHMARK(BM_DrawOnePixelGround)->Unit(benchmark::kMillisecond);

// A modder's town of 256 × 256 tiles with the town's three layers (the street's ground, trees on
// every third tile, the floor) full, seen from its middle at the game's zoom. On the machine that
// measured it (busy): 13.2 ms a frame when all 152,918 tiles were handed to the renderer, 4.6 ms now
// that only those that may meet the screen are, the same 1,217 quads drawn.
void BM_DrawLargestMap(benchmark::State& state) {
    auto screen = openScreen(state);
    if (!screen) return;
    const std::string side = "256"; // the most the map reader accepts
    auto layer = [&](const char* name, auto gid) {
        std::string tiles;
        for (int i = 0; i < 256 * 256; ++i) tiles += (i ? "," : "") + std::to_string(gid(i));
        return "<layer name=\"" + std::string(name) + "\" width=\"" + side + "\" height=\"" + side +
               "\"><data encoding=\"csv\">" + tiles + "</data></layer>";
    };
    const std::string text = R"(<?xml version="1.0"?>
<map version="1.10" orientation="isometric" width=")" + side + R"(" height=")" + side +
                             R"(" tilewidth="128" tileheight="64">
 <tileset firstgid="1" name="scene" tilewidth="128" tileheight="128" tilecount="4" columns="4">
  <image source="tiles.png" width="512" height="128"/>
 </tileset>)" + layer("streetLayer", [](int) { return 1; }) +
                             layer("treeLayer", [](int i) { return i % 3 ? 0 : 3; }) +
                             layer("insideLayer", [](int) { return 2; }) + "</map>";
    std::string error;
    auto map = pel::TmxMap::parse(text, "largest.tmx", error);
    if (!map) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto root = pel::Node::create();
    auto node = pel::make<pel::TileMapNode>(std::move(*map), "");
    node->setScale(0.6f);
    node->setPosition(320 - node->getContentSize().width * 0.3f, 480 - node->getContentSize().height * 0.3f);
    root->addChild(node);
    for (auto _ : state) {
        screen->draw(*root);
        benchmark::DoNotOptimize(screen->surface()->pixels);
    }
    state.counters["quads"] = screen->renderer().drawCalls();
    pel::TextMeasurer::install(nullptr);
}
BENCHMARK(BM_DrawLargestMap)->Unit(benchmark::kMillisecond);

// The counter "cpu/calibration" is the launch's processor time (the game's process, user and system)
// against the calibration. On the shared 15-core machine: 138 ms (0.23 of the calibration) when the
// sheets were deflated PNGs decoded through two copies, the font was read twice over and the
// screenshot was deflated thoroughly; 60 ms (0.10) now.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const double calibration = bench::calibrationSeconds();
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "pelmora";
    const fs::path data = fs::temp_directory_path() / ("pelmora-launch-bench-" + std::to_string(getpid()));
    const std::string command = "PELMORA_DATA_DIR='" + data.string() + "' '" + game.string() + "' --screenshot '" +
                                (data / "first.png").string() + "' --frames 1 >/dev/null 2>&1";
    auto childrenCpu = [] {
        rusage used{};
        getrusage(RUSAGE_CHILDREN, &used);
        auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
        return seconds(used.ru_utime) + seconds(used.ru_stime);
    };
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fs::create_directories(data);
        const double before = childrenCpu();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("pelmora --screenshot failed");
            break;
        }
        cpu += childrenCpu() - before;
    }
    fs::remove_all(data);
    const double launches = static_cast<double>(state.iterations());
    state.counters["cpu ms"] = cpu / launches * 1000;
    state.counters["cpu/calibration"] = cpu / launches / calibration;
    state.counters["calibration s"] = calibration;
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
