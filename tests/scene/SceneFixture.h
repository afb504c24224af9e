#pragma once
// The whole game headless in a fresh data folder: the restaurant scene created as at launch and
// run by the fixed-step director. Pictures the map shows get plain frames, so taps find their
// targets; events the test cares about are recorded with their payloads.

#include "testkit/PlainFrames.h"

#include "actors/HXBaixing.h"
#include "app/Notifications.h"
#include "progress/HXNewbeGuide.h"
#include "progress/HXPoChanController.h"
#include "shell/Game.h"
#include "save/UTSaveSchema.h"
#include "model/HXRestaurant.h"
#include "scene/HXResturantScene.h"
#include "state/HXGameData.h"
#include "story/HXJuQingController.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "world/HXStaticItem.h"

#include "engine/Director.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pel::test {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::get().reset();
        env.set("PELMORA_DATA_DIR", data.str());
        Random::shared().seed(11);
        addRestaurantFrames();
    }
    void TearDown() override {
        game.reset();
        pending.reset();
        Director::get().reset();
    }

    // Creates the game as the launch does and runs its scene (on the state set up before, if any).
    HXResturantScene* start() {
        game = std::make_unique<Game>(std::move(pending));
        scene = &game->scene();
        gd = &game->state();
        Director::get().runScene(game->root());
        return scene;
    }
    // The game state: the game's, or before the game one to set up records on, which the game takes.
    HXGameData* state() {
        if (game) return &game->state();
        if (!pending) pending = std::make_unique<HXGameData>();
        return pending.get();
    }
    // The game ends: a later start() begins another on the same data folder, as the next launch would.
    void endGame() {
        game.reset();
        scene = nullptr;
        gd = nullptr;
    }

    // The unlock record of the game about to start, written to its save: a finished guide, for a game
    // past its first days, or the guide waiting at some phrase.
    void setUnlocks(const std::string& text) {
        gd = state();
        gd->loadGameState();
        HXExtVO* ext = gd->getExtData(1);
        ext->init(1, text);
        gd->modifyExtData(ext);
    }
    void finishGuide() { setUnlocks(UTSaveSchema::kFullUnlockData); }

    void run(float seconds) {
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames)
            Director::get().step(Director::kFrameInterval);
    }
    // Steps until `done` holds or `seconds` have passed; true when it held.
    template <class Pred> bool runUntil(Pred done, float seconds) {
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) {
            if (done()) return true;
            Director::get().step(Director::kFrameInterval);
        }
        return done();
    }

    // A member of staff working from today, with the same skill in everything.
    HXEmployeeVO* hire(eEmployeeType type, int skill, int xinzi = 0) {
        auto vo = std::make_unique<HXEmployeeVO>();
        vo->type = vo->typeToday = type;
        vo->head = 102;
        vo->body = 501;
        vo->name = "staff" + std::to_string(gd->getEmployees().size() + 1);
        vo->minjie = vo->jisuan = vo->chuyi = vo->meili = skill;
        vo->xinzi = xinzi;
        return gd->addEmployee(std::move(vo));
    }

    // Records every post of the names: int payloads, or -1.
    void record(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string n = name;
            Director::get().events().listen(n, [this, n](const EventData& d) { heard[n].push_back(d.asInt(-1)); });
        }
    }
    int count(const std::string& name) { return static_cast<int>(heard[name].size()); }
    int sum(const std::string& name) {
        int total = 0;
        for (int v : heard[name]) total += v;
        return total;
    }

    // The first customer in a state, or nullptr.
    HXBaixing* customerIn(int status) const {
        for (const auto& b : scene->restaurant().getBaixings())
            if (!b->isPasserBy() && b->getStatus() == status) return b.get();
        return nullptr;
    }
    HXStaticItem* firstOf(const std::vector<HXStaticItemVO*>& records) const {
        return records.empty() ? nullptr : scene->restaurant().getStaticItem(records.front()->id);
    }
    // Taps the middle of a character or a piece.
    static Vec2 middle(const Rect& r) { return {r.midX(), r.midY()}; }
    void tap(HXPeople* people) { scene->restaurant().onClick(middle(people->getGuideBoundingBox())); }
    void tap(HXStaticItem* piece) { scene->restaurant().onClick(middle(piece->getHitArea())); }

    TempDir data;
    ScopedEnv env;
    std::unique_ptr<HXGameData> pending;
    std::unique_ptr<Game> game;
    HXResturantScene* scene = nullptr;
    HXGameData* gd = nullptr;
    std::map<std::string, std::vector<int>> heard;

};

} // namespace pel::test
