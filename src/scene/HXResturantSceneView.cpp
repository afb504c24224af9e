// The map view of the restaurant scene: the ground under the town, scrolling, pinch zoom, centring,
// and the fingers on the map that become scrolls, pinches and taps.

#include "scene/HXResturantScene.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Sprite.h"
#include "state/HXGameData.h"
#include "world/UTMathGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

pel::Size visibleSize() { return pel::Director::get().getVisibleSize(); }
pel::Vec2 visibleCentre() { return {visibleSize().width / 2, visibleSize().height / 2}; }

} // namespace

void HXResturantScene::addBackground() {
    // One grass picture repeated over the whole map: the frame is the map's size, the picture smaller.
    const pel::Size size = map_->getContentSize();
    pel::SpriteFrame ground;
    ground.name = ground.texture = "bg_tile.png";
    ground.rect = {0, 0, size.width, size.height};
    ground.sourceSize = size;
    pel::Ptr<pel::Sprite> background = pel::Sprite::create();
    background->setSpriteFrame(ground);
    background->setAnchorPoint({0, 0});
    map_->addChild(background, -2);
}

// ---------------------------------------------------------------- the view

pel::Vec2 HXResturantScene::clampMapPosition(pel::Vec2 p) const {
    const pel::Size visible = visibleSize(), map = map_->getContentSize();
    const float s = map_->getScale();
    auto clamp = [s](float v, float screen, float length) {
        const float x = std::max(v, screen - s * length);
        return x > 0 ? 0 : x; // a map narrower than the screen sticks to its edge
    };
    return {clamp(p.x, visible.width, map.width), clamp(p.y, visible.height, map.height)};
}

void HXResturantScene::fitMapToScreen() {
    // Zoomed out to the limit, the map still covers the screen in both directions.
    fittedTo_ = visibleSize();
    const pel::Size map = map_->getContentSize();
    minMapScale_ = std::max(fittedTo_.width / map.width, fittedTo_.height / map.height);
    if (map_->getScale() < minMapScale_) map_->setScale(minMapScale_);
    verifyAndSetMapPosition(map_->getPositionX(), map_->getPositionY());
}

void HXResturantScene::verifyAndSetMapPosition(float x, float y) { map_->setPosition(clampMapPosition({x, y})); }

void HXResturantScene::focusAtTile(float x, float y, bool animated) {
    const pel::Vec2 target = clampMapPosition(visibleCentre() - utmath::calcPxPosCenter(x, y) * map_->getScale());
    map_->stopActionByTag(kFocusTag);
    if (!animated) {
        map_->setPosition(target);
        return;
    }
    auto glide = pel::EaseSineInOut::create(pel::MoveTo::create(kFocusSeconds, target));
    glide->setTag(kFocusTag);
    map_->runAction(glide);
}

void HXResturantScene::focusAtCenter(bool animated) {
    // The premises grow towards the top of the map with the level; their middle, one tile short on each axis.
    const float l = static_cast<float>(std::min(gameData_->getLevel(), HXGameData::kMaxLevel));
    const float middle = 20 - l / 2 - 1;
    focusAtTile(middle, middle, animated);
}

// ---------------------------------------------------------------- touches

void HXResturantScene::toggleMultiTouch(bool on) {
    if (!multiTouch_) {
        multiTouch_ = std::make_shared<pel::MultiTouchListener>();
        multiTouch_->onBegan = [this](const std::vector<pel::Touch*>& t) { onTouchesBegan(t); };
        multiTouch_->onMoved = [this](const std::vector<pel::Touch*>& t) { onTouchesMoved(t); };
        multiTouch_->onEnded = [this](const std::vector<pel::Touch*>& t) { onTouchesEnded(t); };
        multiTouch_->onCancelled = [this](const std::vector<pel::Touch*>& t) { onTouchesCancelled(t); };
    }
    if (on == multiTouchOn_) return;
    multiTouchOn_ = on;
    pel::EventDispatcher& events = pel::Director::get().events();
    if (on) {
        events.addMultiTouchListener(multiTouch_, this);
    } else {
        events.removeMultiTouchListener(multiTouch_.get());
        touches_.clear(); // their ends will not be heard
    }
}

pel::Vec2 HXResturantScene::toSceneSpace(const pel::Touch& touch) const { return convertToNodeSpace(touch.location); }

void HXResturantScene::beginScroll(const pel::Touch& touch) {
    scrollStart_ = toSceneSpace(touch);
    mapStart_ = map_->getPosition();
}

void HXResturantScene::onTouchesBegan(const std::vector<pel::Touch*>& touches) {
    // A touch on the map while a panel is open only closes the panel.
    if (touches_.empty() && hud_ && hud_->isPopUpPanelShowing()) {
        notify::post(notify::N_SCENE_CLOSE_PANELS);
        return;
    }
    if (touches_.empty()) zoomed_ = scrolled_ = false;
    for (const pel::Touch* touch : touches) touches_[touch->id] = *touch;
    if (touches_.size() >= 2) {
        const pel::Touch& a = touches_.begin()->second;
        const pel::Touch& b = std::next(touches_.begin())->second;
        zoomAnchor_ = map_->convertToNodeSpace(convertToWorldSpace(visibleCentre()));
        pinchDistance_ = a.location.distance(b.location);
        pinchScale_ = map_->getScale();
        return;
    }
    beginScroll(touches_.begin()->second);
}

void HXResturantScene::onTouchesMoved(const std::vector<pel::Touch*>& touches) {
    if (touches_.empty()) return;
    bool moved = false;
    for (const pel::Touch* touch : touches) {
        auto it = touches_.find(touch->id);
        if (it == touches_.end()) continue;
        it->second = *touch;
        moved = moved || touch->delta() != pel::Vec2{};
    }
    if (!moved) return;

    if (touches_.size() == 1) {
        const pel::Vec2 d = toSceneSpace(touches_.begin()->second) - scrollStart_;
        if (!scrolled_ && std::abs(d.x) <= kScrollThreshold && std::abs(d.y) <= kScrollThreshold) return;
        scrolled_ = true;
        const pel::Vec2 to = mapStart_ + d;
        verifyAndSetMapPosition(to.x, to.y);
        return;
    }
    // Two fingers put down on one point give no distance to zoom by.
    if (pinchDistance_ <= 0) return;
    const pel::Touch& a = touches_.begin()->second;
    const pel::Touch& b = std::next(touches_.begin())->second;
    const float scale = std::max(std::min(pinchScale_ * a.location.distance(b.location) / pinchDistance_, kMaxMapScale),
                                 minMapScale_);
    map_->setScale(scale);
    const pel::Vec2 to = visibleCentre() - zoomAnchor_ * scale;
    verifyAndSetMapPosition(to.x, to.y);
    zoomed_ = true;
}

void HXResturantScene::onTouchesEnded(const std::vector<pel::Touch*>& touches) {
    if (touches_.empty()) return;
    if (touches_.size() == 1 && !scrolled_ && !zoomed_) {
        const int finger = touches_.begin()->first;
        auto it = std::find_if(touches.begin(), touches.end(), [finger](const pel::Touch* t) { return t->id == finger; });
        if (it != touches.end()) onClick(worldLayer_->convertToNodeSpace((*it)->location));
    }
    for (const pel::Touch* touch : touches) touches_.erase(touch->id);
    // A pinch that lost a finger goes on as a scroll from the finger left, without a jump.
    if (touches_.size() == 1) beginScroll(touches_.begin()->second);
}

void HXResturantScene::onTouchesCancelled(const std::vector<pel::Touch*>& touches) { onTouchesEnded(touches); }
