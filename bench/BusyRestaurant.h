#pragma once
// The busy level-11 restaurant the day and draw benchmarks play: a game state in a fresh temporary
// data folder, furnished and staffed, with the restaurant scene running.

#include "testkit/PlainFrames.h"
#include "shell/AppShell.h"

#include "progress/HXNewbeGuide.h"
#include "scene/HXResturantScene.h"
#include "shell/Game.h"
#include "state/HXGameData.h"
#include "ui/UISyncScene.h"
#include "ui/UIYingYe.h"
#include "world/HXStaticItem.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// A full level-11 floor that stays workable: six rows of eight seat-table pairs (48 seats) with an
// aisle under each row and a free column on the door's side, eight stoves facing the last aisle
// (fewer chefs leave most guests unserved; seat pairs back to back halve the bills) and two counters
// by the door; 26 members of staff paid well above their fair salary, so nobody resigns.
inline void furnish(HXGameData* gd) {
    // Past the newbie guide, whose first morning hides the premises and whose first customer waits
    // for a tap with the game time stopped.
    HXExtVO* unlocks = gd->getExtData(1);
    unlocks->setValFor("phrase", HXNewbeGuide::kLastPhrase);
    unlocks->setValFor("done", 1);
    gd->modifyExtData(unlocks);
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

class BusyRestaurant {
public:
    // With realArt the generated sheets are loaded (for drawing); else plain frames of their sizes.
    // With withInterface the HUD and the world overlay lie over the scene, as in the game.
    explicit BusyRestaurant(bool realArt, bool withInterface = false) {
        char folder[] = "/tmp/pelmora-busy-XXXXXX";
        if (!mkdtemp(folder)) return;
        folder_ = folder;
        setenv("PELMORA_DATA_DIR", folder, 1);
        pel::Director& director = pel::Director::get();
        director.reset();
        pel::setLogQuiet(true);
        pel::Random::shared().seed(3);
        std::srand(3);
        if (realArt) {
            for (const char* sheet : {"roles.plist", "sceneobj.plist", "UI.plist"})
                pel::SpriteFrameCache::get().addSpriteFramesWithFile(sheet);
        } else {
            pel::test::addRestaurantFrames();
        }
        if (withInterface) {
            AppShell::installHud();
            AppShell::installOverlay();
        }
        {
            HXGameData gd;
            gd.loadGameState();
            gd.startDayCelue();
            furnish(&gd);
        }
        game_ = std::make_unique<Game>(); // as the launch makes it
        scene_ = &game_->scene();
        gameData_ = &game_->state();
        director.runScene(game_->root());
    }
    ~BusyRestaurant() {
        game_.reset();
        HXSceneHud::installMaker(nullptr);
        HXSceneOverlay::installMaker(nullptr);
        pel::Director::get().reset();
        pel::SpriteFrameCache::get().removeAll();
        pel::setLogQuiet(false);
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    BusyRestaurant(const BusyRestaurant&) = delete;
    BusyRestaurant& operator=(const BusyRestaurant&) = delete;

    bool ok() const { return scene_ != nullptr; }
    HXResturantScene* scene() const { return scene_; }
    HXGameData* gameData() const { return gameData_; }
    // Full stocks and a full till, so that nothing but the floor limits the day.
    void restock() {
        for (const auto& [id, shicai] : gameData_->getShiCaiMap()) gameData_->addShiCaiOwnCount(id, 1000 - shicai->ownCount);
        gameData_->setCash(1000000);
    }

private:
    std::string folder_;
    std::unique_ptr<Game> game_;
    HXResturantScene* scene_ = nullptr;
    HXGameData* gameData_ = nullptr;
};

} // namespace bench
