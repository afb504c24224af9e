/*
 * Shows a small picture, still or animated, that can pop up and optionally fade away. The node
 * itself does the scaling while its child picture_ does the rising, fading and frame animation.
 * Choose the picture before flyIn, because a replacement starts without the rise.
 */
#include "ui/UIEmoji.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/SpriteFrameCache.h"

bool UIEmoji::init() {
    if (!pel::Node::init()) return false;
    picture_ = pel::Sprite::create();
    addChild(picture_);
    return true;
}

void UIEmoji::replacePicture(const std::string& frame) {
    if (picture_) picture_->removeFromParent();
    picture_ = pel::Sprite::create(frame);
    addChild(picture_);
}

void UIEmoji::playFrame(const std::string& name) { replacePicture(name); }

void UIEmoji::playAnim(const std::string& name) {
    // Frames the cache lacks are skipped: with only "1" and "2" present the loop has two frames,
    // and with none the picture stays still.
    auto animation = std::make_shared<pel::Animation>();
    for (const char* n : {"1", "2", "3"})
        if (pel::SpriteFrameCache::get().getSpriteFrame(name + n)) animation->frames.push_back(name + n);
    replacePicture(name + "1");
    if (animation->frames.empty()) return;
    animation->delayPerFrame = kFrameSeconds;
    picture_->runAction(pel::RepeatForever::create(pel::Animate::create(animation)));
}

void UIEmoji::flyIn(bool autoRemove) {
    stopAllActions();
    // Stopped by tag, so a running frame animation goes on.
    picture_->stopActionByTag(kRiseTag);
    picture_->setPosition(0, 0);
    picture_->setOpacity(255);
    setScale(0.6f);
    std::vector<pel::ActionPtr> rise{pel::MoveTo::create(1.5f, {0, autoRemove ? 30.0f : 5.0f})};
    // 0.5 of waiting and 1.0 of fading end together with the 1.5 rise.
    if (autoRemove) rise.push_back(pel::Sequence::create({pel::DelayTime::create(0.5f), pel::FadeOut::create(1.0f)}));
    auto riseAction = pel::Spawn::create(std::move(rise));
    riseAction->setTag(kRiseTag);
    picture_->runAction(riseAction);
    pel::ActionPtr grow = pel::ScaleTo::create(0.5f, 1.2f);
    if (!autoRemove) {
        runAction(grow);
        return;
    }
    // 0.5 of growth plus 1.0 of waiting also makes 1.5, so onGone_ is called as the fade ends.
    runAction(pel::Sequence::create({grow, pel::DelayTime::create(1.0f), pel::CallFunc::create([this] {
                                         if (onGone_) onGone_();
                                     })}));
}
