/*
 * Turns touches on two button pictures into repeated changes of a number. The touch methods decide
 * which button is held in pressed_; pressedChanged then starts or stops the timer, and stepOnce
 * changes the value, redraws it and tells onValueChanged. The touch listener is made in init but
 * registered only between onEnter and onExit.
 */
#include "ui/UINumStepper.h"

#include "engine/Director.h"
#include "engine/NodeTouch.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kFontSize = 36;
constexpr float kFieldScaleX = 1.95f, kFieldScaleY = 2.468f;
constexpr float kButtonX = 170; // the buttons stand either side of the field

// The touch is converted to the sprite's own space, so the sprite's scale, including the enlarged
// pressed state, counts in the test.
bool inside(const pel::Sprite& sprite, pel::Vec2 world) {
    const pel::Size size = sprite.getContentSize();
    return pel::Rect(0, 0, size.width, size.height).containsPoint(sprite.convertToNodeSpace(world));
}

} // namespace

bool UINumStepper::init() {
    if (!pel::Node::init()) return false;
    background_ = pel::Sprite::create("tfBg");
    minus_ = pel::Sprite::create("jianBtn");
    plus_ = pel::Sprite::create("jiaBtn");
    label_ = pel::Label::create("", "font.ttf", kFontSize);
    if (!background_ || !minus_ || !plus_ || !label_) return false;
    background_->setScaleX(kFieldScaleX);
    background_->setScaleY(kFieldScaleY);
    addChild(background_);
    minus_->setPosition(-kButtonX, 0);
    addChild(minus_, 1);
    plus_->setPosition(kButtonX, 0);
    addChild(plus_, 1);
    label_->setTextColor({92, 50, 24, 255});
    addChild(label_, 1);
    show();

    listener_ = pel::nodeTouchListener(*this);
    return true;
}

void UINumStepper::onEnter() {
    pel::Node::onEnter();
    pel::Director::get().events().addTouchListener(listener_, this);
}

void UINumStepper::onExit() {
    pel::Director::get().events().removeTouchListener(listener_.get());
    // Leaving the scene mid-press counts as a release; otherwise the button would stay enlarged
    // and still be recorded as held.
    if (pressed_) {
        pressed_ = nullptr;
        pressedChanged();
    }
    pel::Node::onExit();
}

pel::Sprite* UINumStepper::buttonAt(pel::Vec2 world, bool minusFirst) const {
    pel::Sprite* first = minusFirst ? minus_.get() : plus_.get();
    pel::Sprite* second = minusFirst ? plus_.get() : minus_.get();
    if (inside(*first, world)) return first;
    if (inside(*second, world)) return second;
    return nullptr;
}

bool UINumStepper::touchBegan(pel::Touch& touch) {
    pel::Sprite* hit = buttonAt(touch.location, false);
    // Also true when nothing is held and the touch misses both buttons (null equals null), so such
    // a touch is refused.
    if (hit == pressed_) return false;
    pressed_ = hit;
    pressedChanged();
    return pressed_ != nullptr;
}

void UINumStepper::touchMoved(pel::Touch& touch) {
    pel::Sprite* hit = buttonAt(touch.location, true);
    // Staying on the same button must not restart the press, since that would reset the hold time
    // and add a step on every move.
    if (hit == pressed_) return;
    pressed_ = hit;
    pressedChanged();
}

void UINumStepper::touchCancelled(pel::Touch& touch) { touchEnded(touch); }

void UINumStepper::touchEnded(pel::Touch&) {
    heldTime_ = 0;
    pressed_ = nullptr;
    pressedChanged();
}

void UINumStepper::pressedChanged() {
    minus_->setScale(1);
    plus_->setScale(1);
    if (!pressed_) {
        unschedule(kTimerKey);
        unscheduleUpdate();
        return;
    }
    heldTime_ = 0;
    pressed_->setScale(kPressedScale);
    schedule(kTimerKey, kTickSeconds, [this](float) { stepOnce(); });
    scheduleUpdate();
    stepOnce();
}

void UINumStepper::update(float dt) { heldTime_ += dt; }

void UINumStepper::stepOnce() {
    int amount = step_;
    // With a step of 5, a tick changes the number by 5, then by 50 once past 3 s and by 150 past 6
    // s.
    if (heldTime_ > kFastestAfter) amount *= kFastest;
    else if (heldTime_ > kFastAfter) amount *= kFast;
    value_ += pressed_ == minus_.get() ? -amount : pressed_ == plus_.get() ? amount : 0;
    // From 995, a step of 5 gives 1000, cut to a max of 999; stepping down then gives 994.
    value_ = std::max(std::min(value_, max_), min_);
    show();
    if (onValueChanged) onValueChanged(value_);
}

void UINumStepper::setValue(int value) {
    value_ = value;
    show();
    if (onValueChanged) onValueChanged(value_);
}

void UINumStepper::show() { label_->setString(std::to_string(value_)); }
