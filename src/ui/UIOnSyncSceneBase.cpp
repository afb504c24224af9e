#include "ui/UIOnSyncSceneBase.h"

#include "engine/Director.h"

void UIOnSyncSceneBase::follow(pel::Node* target) {
    followed_ = target ? target->weak_from_this() : pel::Weak<pel::Node>{};
    placeOver(*this, target, offset_);
}

void UIOnSyncSceneBase::step(float) {
    // Where the item stands matters only to the picture: frames nobody sees leave it where it was.
    if (pel::Director::get().isDrawing()) placeOver(*this, followed_.lock().get(), offset_);
}

pel::Ptr<pel::Sprite> UIOnSyncSceneBase::addBar(const char* border, const char* background, float fillWidth) {
    addChild(pel::Sprite::create(border));
    addChild(pel::Sprite::create(background));
    auto fill = pel::Sprite::create("naixinGreen");
    // Anchored on its left edge, the fill keeps that edge in place when scaled on x; a fillWidth
    // of 60 puts it at -30.
    fill->setAnchorPoint({0, 0.5f});
    fill->setPosition(-fillWidth / 2, 0);
    addChild(fill);
    return fill;
}

void UIOnSyncSceneBase::placeOver(pel::Node& item, const pel::Node* target, float offset) {
    // Both parents are needed below to convert the position; without them the item stays put.
    if (!target || !target->isRunning() || !target->getParent() || !item.getParent()) return;
    // Through world space, so the item finds its node whatever layer of the map holds it.
    const pel::Vec2 world = target->getParent()->convertToWorldSpace(target->getPosition());
    item.setPosition(item.getParent()->convertToNodeSpace(world) + pel::Vec2(0, offset));
}
