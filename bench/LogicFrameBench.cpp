// One frame of game logic with 150 characters walking real routes of the path finder across a
// furnished level-11 floor and the streets, each setting off for a new random tile when it arrives.
// The second argument 1 runs the body animations too, as a drawn game does (the drawing itself is
// the draw benchmark's); the third lays the world overlay over them, whose items follow their
// characters in drawn frames only.

#include "testkit/PlainFrames.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "app/UIEmojiData.h"
#include "app/UIHeadChatData.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "ui/UISyncScene.h"
#include "engine/Random.h"
#include "world/HXPeople.h"
#include "world/HXRule.h"
#include "world/HXTrackFinder.h"
#include "world/HXWorldHost.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The level-11 premises (6..23 on both axes) open, with six rows of seat-table pairs and a row of
// stoves blocked as the furniture blocks them.
std::vector<pel::Vec2> furnishedFloor(HXTrackFinder& finder) {
    finder.clearObstruct();
    std::vector<pel::Vec2> free;
    for (int y = 6; y <= 23; ++y)
        for (int x = 6; x <= 23; ++x) {
            const bool pairRow = y >= 7 && y <= 17 && y % 2 == 1 && x <= 21;
            const bool stoveRow = y == 19 && x <= 20 && x % 2 == 0;
            if (pairRow || stoveRow) continue;
            finder.removeObstruct({static_cast<float>(x), static_cast<float>(y)});
            free.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
    for (int i = 0; i < HXTrackFinder::kGridSize; ++i) {
        free.push_back({static_cast<float>(i), static_cast<float>(HXRule::kStreetRow)});
        free.push_back({static_cast<float>(HXRule::kStreetColumn), static_cast<float>(i)});
    }
    return free;
}

// Walks from one random free tile to the next for ever.
class Wanderer : public HXPeople {
public:
    explicit Wanderer(const std::vector<pel::Vec2>& tiles) : tiles_(tiles) {}
    void onArrive() override {
        HXPeople::onArrive();
        setOff();
    }
    void setOff() {
        for (int tries = 0; tries < 8; ++tries) {
            const auto& tile = tiles_[static_cast<std::size_t>(pel::Random::shared().uniformInt(0, static_cast<int>(tiles_.size()) - 1))];
            if (moveTo(tile)) return;
        }
    }

private:
    const std::vector<pel::Vec2>& tiles_;
};

void BM_LogicFrame(benchmark::State& state) {
    pel::Director& director = pel::Director::get();
    director.reset();
    pel::Random::shared().seed(11);
    pel::test::addRestaurantFrames();
    director.setDrawing(state.range(1) != 0);
    auto scene = pel::Node::create();
    auto layer = pel::Node::create();
    scene->addChild(layer);
    director.runScene(scene);
    HXTrackFinder& finder = HXWorldHost::get().trackFinder();
    const std::vector<pel::Vec2> tiles = furnishedFloor(finder);

    const auto characters = static_cast<int>(state.range(0));
    // With the third argument 1, the world overlay over them, an emoji and a speech bubble following
    // every character.
    const bool overlaid = state.range(2) != 0;
    pel::Ptr<UISyncScene> overlay;
    if (overlaid) {
        for (const char* sheet : {"UI.plist", "sceneobj.plist"}) pel::SpriteFrameCache::get().addSpriteFramesWithFile(sheet);
        overlay = UISyncScene::create(nullptr);
        scene->addChild(overlay, 1);
    }
    std::vector<pel::Ptr<Wanderer>> walkers;
    for (int i = 0; i < characters; ++i) {
        auto w = std::make_shared<Wanderer>(tiles);
        const pel::Vec2 start = tiles[static_cast<std::size_t>(i * 7) % tiles.size()];
        w->initFromData(101 + i % 30, 501, eDirection::DownRight, start.x, start.y);
        layer->addChild(w);
        w->setOff();
        walkers.push_back(w);
        if (!overlaid) continue;
        UIEmojiData emoji;
        emoji.name = "eHappy1";
        emoji.target = w.get();
        emoji.stays = true;
        notify::post(notify::N_PEOPLE_EMOJI_SHOW, pel::EventData::object(&emoji));
        UIHeadChatData chat;
        chat.target = w.get();
        chat.text = "好吃";
        chat.stays = true;
        notify::post(notify::N_PEOPLE_HEADCHAT_SHOW, pel::EventData::object(&chat));
    }
    // Let the crowd spread out before measuring.
    for (int frame = 0; frame < 600; ++frame) director.step(pel::Director::kFrameInterval);

    long walking = 0;
    for (auto _ : state) {
        director.step(pel::Director::kFrameInterval);
        for (const auto& w : walkers) walking += w->isWalking();
    }
    state.counters["walking"] = benchmark::Counter(static_cast<double>(walking), benchmark::Counter::kAvgIterations);
    if (overlay) state.counters["overlay items"] = static_cast<double>(overlay->itemCount());
    const auto iterations = static_cast<long>(state.iterations());
    if (walking < iterations * characters * 9 / 10) state.SkipWithError("fewer than nine in ten characters walk");
    else if (overlay && overlay->itemCount() != 2u * walkers.size()) state.SkipWithError("not every character has its emoji and bubble");
    walkers.clear();
    overlay.reset();
    director.reset();
    pel::SpriteFrameCache::get().removeAll();
    director.setDrawing(false);
}
BENCHMARK(BM_LogicFrame)
    ->Args({150, 0, 0})
    ->Args({150, 1, 0})
    ->Args({100, 0, 0})
    ->Args({100, 0, 1})
    ->Args({100, 1, 1})
    ->ArgNames({"characters", "animated", "overlay"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
