#include "scene/HXResturantScene.h"

#include "app/Bridge.h"
#include "app/HXResUtil.h"
#include "app/Notifications.h"
#include "app/QAMUtils.h"
#include "app/UTLanguage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "model/HXRestaurant.h"
#include "state/HXGameData.h"
#include "world/HXPeople.h"
#include "world/HXRule.h"
#include "world/HXStaticItem.h"
#include "world/UTMathGeometry.h"

#include <algorithm>

namespace {
pel::EventDispatcher& events() { return pel::Director::get().events(); }
} // namespace

HXResturantScene::HXResturantScene(HXGameData& gameData, HXRestaurant& restaurant)
    : gameData_(&gameData), restaurant_(pel::ptrOf(&restaurant)) {}

void HXResturantScene::end() {
    restaurant_->clearActors();
    removeFromParent();
    container_.reset();
}

HXResturantScene::~HXResturantScene() {
    if (restaurant_) restaurant_->setView(nullptr);
    if (!pel::Director::alive()) return;
    if (touchSound_) events().removeTouchListener(touchSound_.get());
    if (multiTouch_) events().removeMultiTouchListener(multiTouch_.get());
}

bool HXResturantScene::init() {
    if (!pel::Node::init()) return false;
    HXPeople::prepareSpriteFrame();
    HXStaticItem::prepareSpriteFrame();
    container_ = pel::Node::create();
    container_->addChild(shared_from_this());
    restaurant_->setView(this);
    addChild(restaurant_); // its timers run with the scene

    tileMap_ = pel::TileMapNode::create("scene.tmx");
    if (tileMap_) {
        untouchedMap_ = tileMap_->map();
        map_ = tileMap_;
    } else {
        map_ = pel::Node::create(); // a broken map file: the restaurant still runs, on no ground
        map_->setContentSize(utmath::kMapSize);
    }
    addChild(map_);
    hud_ = HXSceneHud::make(*this); // after the map, so it is drawn over it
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

    overlay_ = HXSceneOverlay::make(*this);
    if (overlay_) {
        map_->addChild(overlay_, kOverlayZ);
        overlay_->setHud(hud_.get());
    }

    restaurant_->start();
    toggleMultiTouch(true);
    frameResturant();
    initNotify();
    scheduleUpdate();
    restaurant_->recoverDay(); // which starts the music of the morning or of business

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
    pel::EventDispatcher& dispatcher = events();
    subscriptions_.push_back(dispatcher.listen(notify::N_GAME_OVER, this, &HXResturantScene::onGameOver));
    subscriptions_.emplace_back(dispatcher, dispatcher.addZoomListener([this](pel::Vec2 at, float factor) { zoomAbout(at, factor); }));
    subscriptions_.push_back(dispatcher.listen(notify::N_GOTO_GONGJIANGPU, this, &HXResturantScene::onGotoGongJiangPu));
    subscriptions_.push_back(dispatcher.listen(notify::N_LEAVE_GONGJIANGPU, this, &HXResturantScene::onLeaveGongJiangPu));
    subscriptions_.push_back(dispatcher.listen(notify::N_UI_BUY_ITEM, this, &HXResturantScene::onUIBuyItem));
}

void HXResturantScene::onGameOver(const pel::EventData&) { leaveFurnishing(); }

void HXResturantScene::restart() {
    gongJiangPu_ = false;
    selectedItem_.reset();
    buyingItem_ = nullptr;
    restaurant_->restart();
    // A smaller restaurant than the replaced one gets its trees back and loses the larger floor.
    if (tileMap_) tileMap_->map() = untouchedMap_;
    restaurant_->setLevel(gameData_->getLevel(), false);
    restaurant_->addStaticItems();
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
                                                 restaurant_->recoverDay();
                                             })});
    transition->setTag(kRestartTag);
    runAction(transition);
}

void HXResturantScene::exitGame() {
    goBackground(); // the come-back reminder is set as the player leaves
    events().closeInput();
    Bridge::quit();
}

void HXResturantScene::update(float) {
    if (pel::Director::get().getVisibleSize() != fittedTo_) frameResturant(); // the window changed shape
}

// ---------------------------------------------------------------- what the restaurant shows

void HXResturantScene::place(const pel::Ptr<HXVWorldObj>& obj) { worldLayer_->addWorldObj(obj); }

void HXResturantScene::clearMap() { worldLayer_->removeAllChildren(); }

void HXResturantScene::showPremises(int level, bool refresh) {
    const int low = HXRule::premisesLow(level), high = HXRule::kPremisesHigh;
    if (tileMap_) {
        for (int x = low - 1; x <= high + 1; ++x)
            for (int y = low - 1; y <= high + 1; ++y) tileMap_->setTileGid("treeLayer", x, y, 0);
        for (int x = low; x <= high; ++x)
            for (int y = low; y <= high; ++y) tileMap_->setTileGid("insideLayer", x, y, kFloorGid);
    }
    makeWalls(kWallFrame, low, high, low, high);
    if (refresh) frameResturant(); // the larger room in view
}

void HXResturantScene::makeWalls(int wall, int minX, int maxX, int minY, int maxY) {
    wallsLayer_->removeAllChildren();
    const std::string frame = std::to_string(wall) + ".png";
    auto place = [&](int x, int y, int z, bool mirrored) {
        pel::Ptr<pel::Sprite> sprite = pel::Sprite::create(frame);
        if (!sprite) return;
        sprite->setAnchorPoint({0.5f, 0});
        sprite->setPosition(utmath::calcPxPosCenter(static_cast<float>(x), static_cast<float>(y)));
        if (mirrored) sprite->setScaleX(-1);
        wallsLayer_->addChild(sprite, z);
    };
    for (int x = minX; x <= maxX; ++x) place(x, minY - 1, x, true);
    for (int y = minY; y <= maxY; ++y) place(minX - 1, y, y, false);
}

int HXResturantScene::nightOpacity(int minute) {
    if (minute <= 600) return 0;
    if (minute < 660) return 51;
    if (minute < 720) return 102;
    return 127;
}

void HXResturantScene::showNightTint(int minute) {
    const int opacity = nightOpacity(minute);
    night_->setVisible(opacity > 0);
    night_->setOpacity(static_cast<uint8_t>(opacity));
    worldLayer_->setDusk(static_cast<uint8_t>(opacity));
}

void HXResturantScene::dayResumed() {
    lastPlacedPos_ = {}; // new purchases fill the premises from the far corner again
    if (hud_) hud_->setVisible(true);
}

void HXResturantScene::morningStarted() {
    if (hud_) hud_->startDayCelue();
}

void HXResturantScene::businessOpened() {
    if (hud_) hud_->dayStarted();
}

void HXResturantScene::businessClosing() {
    if (overlay_) overlay_->pickupAllRenqi();
}

void HXResturantScene::businessClosed() {
    if (hud_) hud_->hideBottom2();
}

void HXResturantScene::darken(std::function<void()> dark) {
    curtain_->stopActionByTag(kDayChangeTag);
    curtain_->setVisible(true);
    auto fade = pel::Sequence::create({pel::FadeTo::create(1.0f, 255), pel::CallFunc::create(std::move(dark))});
    fade->setTag(kDayChangeTag);
    curtain_->runAction(fade);
}

void HXResturantScene::lighten(std::function<void()> light) {
    auto fade = pel::Sequence::create({pel::FadeTo::create(1.0f, 0), pel::CallFunc::create([this, light = std::move(light)] {
                                           curtain_->setVisible(false);
                                           light();
                                       })});
    fade->setTag(kDayChangeTag);
    curtain_->runAction(fade);
}

void HXResturantScene::showGuideFrame(pel::Rect area) {
    if (overlay_) overlay_->showGuideSquare(area, UTLanguage::getLocalizedString("点击我"));
}

void HXResturantScene::hideGuideFrame() {
    if (overlay_) overlay_->hideGuideSquare();
}

bool HXResturantScene::hintsWelcome() const { return overlay_ && !(hud_ && hud_->isPopUpPanelShowing()); }
