// The map view of the restaurant scene: the ground under the town, scrolling, pinch zoom, centring,
// and the fingers on the map that become scrolls, pinches, taps and, in furnishing mode, drags of
// the selected piece.

#include "scene/HXResturantScene.h"

#include "app/Notifications.h"
#include "app/PostEvent.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Sprite.h"
#include "model/HXRestaurant.h"
#include "state/HXGameData.h"
#include "world/HXRule.h"
#include "world/HXStaticItem.h"
#include "world/UTMathGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

pel::Size visibleSize() { return pel::Director::get().getVisibleSize(); }
pel::Vec2 visibleCentre() { return {visibleSize().width / 2, visibleSize().height / 2}; }

} // namespace

void HXResturantScene::addBackground() {
    // One grass picture repeated over the whole map, and on beyond its edges, where a screen of
    // another shape than the map's looks past them when the whole premises are in view. Each piece is
    // a frame of its size over the smaller picture, which starts again at the frame's top-left corner:
    // the pieces' corners lie on the picture's grid, so the grass runs on without a seam.
    const pel::Size map = map_->getContentSize();
    const float m = kGroundBeyondMap;
    const pel::Rect pieces[] = {{0, 0, map.width, map.height},
                                {-m, map.height, map.width + 2 * m, m}, // above
                                {-m, -m, map.width + 2 * m, m},         // below
                                {-m, 0, m, map.height},                 // left
                                {map.width, 0, m, map.height}};         // right
    for (const pel::Rect& piece : pieces) {
        pel::SpriteFrame ground;
        ground.name = ground.texture = "bg_tile.png";
        ground.rect = {0, 0, piece.size.width, piece.size.height};
        ground.sourceSize = piece.size;
        pel::Ptr<pel::Sprite> background = pel::Sprite::create();
        background->setSpriteFrame(ground);
        background->setAnchorPoint({0, 0});
        background->setPosition(piece.origin);
        map_->addChild(background, -2);
    }
}

// ---------------------------------------------------------------- the view

pel::Vec2 HXResturantScene::clampMapPosition(pel::Vec2 p) const {
    const pel::Size visible = visibleSize(), map = map_->getContentSize();
    const float s = map_->getScale();
    auto clamp = [s](float v, float screen, float length) {
        if (s * length <= screen) return (screen - s * length) / 2; // a map narrower than the screen: centred
        const float x = std::max(v, screen - s * length);
        return x > 0 ? 0 : x;
    };
    return {clamp(p.x, visible.width, map.width), clamp(p.y, visible.height, map.height)};
}

void HXResturantScene::fitMapToScreen() {
    // Zoomed out to the limit, the map still covers the screen in both directions, unless the whole
    // premises would not be in view then (a tall screen and a large restaurant): then the limit is
    // where they are.
    fittedTo_ = visibleSize();
    curtain_->setContentSize(fittedTo_);
    const pel::Size map = map_->getContentSize();
    minMapScale_ = std::min(std::max(fittedTo_.width / map.width, fittedTo_.height / map.height), framingScale());
    if (map_->getScale() < minMapScale_) map_->setScale(minMapScale_);
    // The evening tint reaches past the map as far as the screen can show beside it (a tall window
    // zoomed out sees ground above and below the map).
    if (night_) {
        const float beyond = std::max(fittedTo_.width, fittedTo_.height) / minMapScale_;
        night_->setPosition(-beyond, -beyond);
        night_->setContentSize({map.width + 2 * beyond, map.height + 2 * beyond});
    }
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

pel::Rect HXResturantScene::getResturantArea() const {
    // The floor with the row and the column of the walls: from the top corner of tile (low - 1,
    // low - 1) to the bottom corner of tile (high, high); a tile corner (u, v) is where a world object
    // on tile (u - 1, v - 1) stands.
    const int low = HXRule::premisesLow(std::clamp(gameData_->getLevel(), 1, HXGameData::kMaxLevel));
    const int beyond = HXRule::kPremisesHigh + 1;
    auto corner = [](int u, int v) { return utmath::calcPxPosCenter(static_cast<float>(u - 1), static_cast<float>(v - 1)); };
    const pel::Vec2 top = corner(low - 1, low - 1), bottom = corner(beyond, beyond), left = corner(low - 1, beyond),
                    right = corner(beyond, low - 1);
    float x0 = left.x, x1 = right.x, y0 = bottom.y, y1 = top.y;
    for (const auto& wall : wallsLayer_->getChildren()) { // the walls rise above the floor
        const pel::Rect box = wall->getBoundingBox();
        x0 = std::min(x0, box.minX());
        x1 = std::max(x1, box.maxX());
        y1 = std::max(y1, box.maxY());
    }
    x0 -= kFrameMargin;
    x1 += kFrameMargin;
    y0 -= kFrameMarginFront;
    y1 += kFrameMargin;
    return {x0, y0, x1 - x0, y1 - y0};
}

pel::Rect HXResturantScene::framingView() const {
    const pel::Size visible = visibleSize();
    const pel::Rect clear = hud_ ? hud_->clearArea() : pel::Rect{0, 0, visible.width, visible.height};
    return clear.size.width > 0 && clear.size.height > 0 ? clear : pel::Rect{0, 0, visible.width, visible.height};
}

float HXResturantScene::framingScale() const {
    const pel::Rect area = getResturantArea();
    const pel::Size view = framingView().size;
    return std::min(view.width / area.size.width, view.height / area.size.height);
}

void HXResturantScene::frameResturant() {
    fitMapToScreen(); // the limits for this screen and this level
    const pel::Rect area = getResturantArea();
    map_->stopActionByTag(kFocusTag);
    map_->setScale(std::clamp(framingScale(), minMapScale_, kMaxMapScale));
    // Between the HUD's bars, so none of them hides a part of the premises.
    const pel::Rect view = framingView();
    const pel::Vec2 middle{area.midX(), area.midY()};
    map_->setPosition(clampMapPosition(pel::Vec2{view.midX(), view.midY()} - middle * map_->getScale()));
}

void HXResturantScene::zoomAbout(pel::Vec2 at, float factor) {
    if (factor <= 0 || !touches_.empty()) return;
    const pel::Vec2 anchor = map_->convertToNodeSpace(at), pointer = convertToNodeSpace(at);
    map_->stopActionByTag(kFocusTag);
    map_->setScale(std::clamp(map_->getScale() * factor, minMapScale_, kMaxMapScale));
    const pel::Vec2 to = pointer - anchor * map_->getScale();
    verifyAndSetMapPosition(to.x, to.y);
}

void HXResturantScene::focusAtCenter(bool animated) {
    // The premises grow towards the top of the map with the level; their middle, one tile short on each axis.
    const int level = std::min(gameData_->getLevel(), HXGameData::kMaxLevel);
    const float middle = static_cast<float>(HXRule::premisesLow(level) + HXRule::kPremisesHigh) / 2 - 1;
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
    if (touches_.empty()) zoomed_ = scrolled_ = dragging_ = dragged_ = dragRefused_ = false;
    for (const pel::Touch* touch : touches) touches_[touch->id] = *touch;
    if (dragging_) return;
    if (touches_.size() >= 2) {
        const pel::Touch& a = touches_.begin()->second;
        const pel::Touch& b = std::next(touches_.begin())->second;
        zoomAnchor_ = map_->convertToNodeSpace(convertToWorldSpace(visibleCentre()));
        pinchDistance_ = a.location.distance(b.location);
        pinchScale_ = map_->getScale();
        return;
    }
    // In furnishing mode a finger put down on the selected piece moves it.
    const pel::Vec2 p = worldLayer_->convertToNodeSpace(touches_.begin()->second.location);
    if (selectedItem_ && gongJiangPu_ && selectedItem_->getHitArea().containsPoint(p)) {
        dragging_ = true;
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

    if (dragging_) {
        const pel::Vec2 t = tileUnder(worldLayer_->convertToNodeSpace(touches_.begin()->second.location));
        if (selectedItem_ && t != selectedItem_->getTilePos()) dragRefused_ = !zxMoveItem(t, false);
        dragged_ = true;
        return;
    }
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
    if (touches_.size() == 1 && !scrolled_ && !zoomed_ && !dragging_ && !dragged_) {
        const int finger = touches_.begin()->first;
        auto it = std::find_if(touches.begin(), touches.end(), [finger](const pel::Touch* t) { return t->id == finger; });
        if (it != touches.end()) {
            const pel::Vec2 p = worldLayer_->convertToNodeSpace((*it)->location);
            if (gongJiangPu_) onEditModeClick(p);
            else restaurant_->onClick(p);
        }
    }
    for (const pel::Touch* touch : touches) touches_.erase(touch->id);
    // The drop tells why the piece shows red there, and only the drop: tiles crossed on the way are not.
    if (dragging_ && touches_.empty() && std::exchange(dragRefused_, false) && selectedItem_)
        notify::post(notify::N_ALERT_LABEL, restaurant_->getPlacementMessage());
    // A pinch that lost a finger goes on as a scroll from the finger left, without a jump.
    if (!dragging_ && touches_.size() == 1) beginScroll(touches_.begin()->second);
}

void HXResturantScene::onTouchesCancelled(const std::vector<pel::Touch*>& touches) { onTouchesEnded(touches); }
