#include "scene/HXResturantScene.h"

#include "actors/HXBaixing.h"
#include "actors/HXEmployee.h"
#include "actors/HXReadyPos.h"
#include "app/Bridge.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/QAMUtils.h"
#include "app/UTLanguage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "state/HXGameData.h"
#include "world/HXCaiYao.h"
#include "world/HXPeople.h"
#include "world/HXStaticItem.h"
#include "world/HXTrackFinder.h"
#include "world/HXWorldHost.h"
#include "world/UTMathGeometry.h"

#include <algorithm>
#include <iterator>

namespace {
pel::Ptr<HXResturantScene> instance;

pel::EventDispatcher& events() { return pel::Director::get().events(); }

} // namespace

HXResturantScene* HXResturantScene::getInstance() {
    if (!instance) {
        instance = pel::Ptr<HXResturantScene>(new HXResturantScene());
        instance->init();
        instance->container_ = pel::Node::create();
        instance->container_->addChild(instance);
    }
    return instance.get();
}

bool HXResturantScene::exists() { return instance != nullptr; }

void HXResturantScene::destroyInstance() {
    if (!instance) return;
    pel::Ptr<HXResturantScene> ending = std::move(instance);
    ending->clearActors();
    ending->removeFromParent();
    ending->container_.reset();
}

HXResturantScene::~HXResturantScene() {
    HXActorHost::uninstall(this);
    if (!pel::Director::alive()) return;
    for (auto id : listeners_) events().remove(id);
    if (touchSound_) events().removeTouchListener(touchSound_.get());
    if (multiTouch_) events().removeMultiTouchListener(multiTouch_.get());
    HXWorldHost::install(nullptr);
}

bool HXResturantScene::init() {
    if (!pel::Node::init()) return false;
    HXPeople::prepareSpriteFrame();
    HXStaticItem::prepareSpriteFrame();
    HXWorldHost::install(&worldHost_);
    HXActorHost::install(this);
    gameData_ = HXGameData::getInstance();
    gameData_->startGameState();

    tileMap_ = pel::TileMapNode::create("scene.tmx");
    if (tileMap_) {
        untouchedMap_ = tileMap_->map();
        map_ = tileMap_;
    } else {
        map_ = pel::Node::create(); // a broken map file: the restaurant still runs, on no ground
        map_->setContentSize(utmath::kMapSize);
    }
    addChild(map_);
    hud_ = HXSceneHud::make(); // after the map, so it is drawn over it
    if (hud_) addChild(hud_);
    addBackground();
    // The evening darkens the town but not the premises: the tint lies just under the inside layer,
    // drawn after the layers before it (same z-order, added later).
    night_ = pel::ColorLayer::create({0, 0, 0, 255}, map_->getContentSize());
    night_->setVisible(false);
    const pel::Node* inside = tileMap_ ? tileMap_->getLayer("insideLayer") : nullptr;
    map_->addChild(night_, inside ? inside->getLocalZOrder() - 1 : 0);
    wallsLayer_ = pel::Node::create();
    map_->addChild(wallsLayer_, kWallsZ);
    worldLayer_ = HXWorldLayer::create();
    map_->addChild(worldLayer_, kWorldZ);
    // People walk behind the trees and walls in front of them, and in front of those behind.
    worldLayer_->standAmong(pel::ptrOf(tileMap_ ? tileMap_->getLayer("treeLayer") : nullptr), wallsLayer_);

    // The day change darkens the picture as a whole: a black curtain fades in and out over it, so
    // nothing turns see-through on the way.
    curtain_ = pel::ColorLayer::create({0, 0, 0, 255});
    curtain_->setOpacity(0);
    curtain_->setVisible(false);
    addChild(curtain_, kCurtainZ);

    overlay_ = HXSceneOverlay::make();
    if (overlay_) {
        map_->addChild(overlay_, kOverlayZ);
        overlay_->setHud(hud_.get());
    }

    HXTrackFinder::getInstance().clearObstruct();
    setLevel(gameData_->getLevel(), false);
    addStaticItems();
    toggleMultiTouch(true);
    frameResturant();
    initNotify();
    scheduleUpdate();
    recoverDay(); // which starts the music of the morning or of business

    touchSound_ = std::make_shared<pel::TouchListener>();
    touchSound_->onBegan = [](pel::Touch&) {
        HXResUtil::playSfx("touch.mp3");
        return false;
    };
    events().addTouchListener(touchSound_, -1);
    QAMUtils::loadAppConfig();
    return true;
}

void HXResturantScene::goBackground() {
    Bridge::notify(720, UTLanguage::getLocalizedString("老板，今天还营业不？"), UTLanguage::getLocalizedString("处理"));
}

void HXResturantScene::goForeground() { Bridge::clearLastNotify(); }

void HXResturantScene::initNotify() {
    auto on = [this](const char* name, void (HXResturantScene::*handler)(const pel::EventData&)) {
        listeners_.push_back(events().listen(name, [this, handler](const pel::EventData& e) { (this->*handler)(e); }, this));
    };
    on(notify::N_GAMEDATA_EMPLOYEE_DELETED, &HXResturantScene::onGameDataRemoveEmployeeVO);
    on(notify::N_GAMEDATA_EMPLOYEE_INSTANT_ADDED, &HXResturantScene::onGameDataInstantAddEmployee);
    on(notify::N_GAMEDATA_LEVEL_CHANGED, &HXResturantScene::onGameDataLevelChanged);
    on(notify::N_GAME_OVER, &HXResturantScene::onGameOver);
    listeners_.push_back(events().addZoomListener([this](pel::Vec2 at, float factor) { zoomAbout(at, factor); }, this));
    on(notify::N_GOTO_GONGJIANGPU, &HXResturantScene::onGotoGongJiangPu);
    on(notify::N_LEAVE_GONGJIANGPU, &HXResturantScene::onLeaveGongJiangPu);
    on(notify::N_UI_BUY_ITEM, &HXResturantScene::onUIBuyItem);
}

void HXResturantScene::onGameDataRemoveEmployeeVO(const pel::EventData& event) {
    const HXEmployeeVO* vo = event.as<HXEmployeeVO>();
    const int id = vo ? vo->id : event.asInt(-1);
    auto it = employees_.find(id);
    if (it == employees_.end()) return;
    pel::Ptr<HXEmployee> employee = std::move(it->second);
    employees_.erase(it);
    if (employee) {
        employee->endDay();
        employee->removeFromParent();
        bury(std::move(employee));
    }
}

void HXResturantScene::onGameDataInstantAddEmployee(const pel::EventData& event) {
    HXEmployeeVO* vo = event.as<HXEmployeeVO>();
    if (!vo || !gameData_->getIsYingye()) return; // outside business hours the next opening places them
    HXReadyPos::getInstance().reset();
    HXEmployee* employee = addEmployee(vo);
    if (!employee) return;
    employee->startDay();
    employee->spawnEffect();
}

void HXResturantScene::onGameDataLevelChanged(const pel::EventData&) {
    setLevel(gameData_->getLevel(), true);
    frameResturant(); // the larger room in view
}

void HXResturantScene::onGameOver(const pel::EventData&) {
    openForBusiness_ = false;
    stopGameTime();
    leaveFurnishing();
    endStoryAndGuideTalk();
}

void HXResturantScene::clearActors() {
    for (const auto& baixing : baixings_) baixing->stopDriver();
    for (const auto& [id, employee] : employees_)
        if (employee) employee->endDay();
    if (worldLayer_) worldLayer_->removeAllChildren();
    baixings_.clear();
    caiYaos_.clear();
    juqingNpcs_.clear();
    employees_.clear();
    staticItems_.clear();
    HXWorldHost::get().cookQueue().clear();
}

void HXResturantScene::restart() {
    openForBusiness_ = false;
    stopGameTime();
    gongJiangPu_ = false;
    selectedItem_.reset();
    buyingItem_ = nullptr;
    clearActors();
    endStoryAndGuideTalk();
    gameData_->restart();
    gameData_->loadGameState();
    HXTrackFinder::getInstance().clearObstruct();
    // A smaller restaurant than the replaced one gets its trees back and loses the larger floor.
    if (tileMap_) tileMap_->map() = untouchedMap_;
    setLevel(gameData_->getLevel(), false);
    addStaticItems();
    frameResturant();
    if (overlay_) overlay_->clearAll();
    if (hud_) {
        hud_->restart();
        hud_->setVisible(false); // until the spin has ended and the day is resumed
    }
    stopActionByTag(kRestartTag);
    // One full turn in two seconds: out to a spin at 15 times the size and back.
    auto turnOut = pel::Spawn::create({pel::ScaleTo::create(1.0f, 15.0f), pel::RotateBy::create(1.0f, -270.0f)});
    auto turnBack = pel::Spawn::create({pel::ScaleTo::create(1.0f, 1.0f), pel::RotateBy::create(1.0f, -90.0f)});
    auto transition = pel::Sequence::create({turnOut, turnBack, pel::CallFunc::create([this] {
                                                 setRotation(0);
                                                 recoverDay();
                                             })});
    transition->setTag(kRestartTag);
    runAction(transition);
}

void HXResturantScene::exitGame() {
    goBackground(); // the come-back reminder is set as the player leaves
    events().closeInput();
    Bridge::quit();
}

void HXResturantScene::bury(pel::Ptr<pel::Node> node) { ended_.push_back(std::move(node)); }

void HXResturantScene::update(float) {
    // The close of business ends everyone at once: a hundred and more go a few a frame, so that no
    // frame stalls; the first buried go first. A node ending may bury another: it waits its turn.
    const auto batch = static_cast<std::ptrdiff_t>(std::min(ended_.size(), kEndedPerFrame));
    std::vector<pel::Ptr<pel::Node>> released(std::make_move_iterator(ended_.begin()), std::make_move_iterator(ended_.begin() + batch));
    ended_.erase(ended_.begin(), ended_.begin() + batch);
    released.clear();
    if (pel::Director::get().getVisibleSize() != fittedTo_) frameResturant(); // the window changed shape
}
