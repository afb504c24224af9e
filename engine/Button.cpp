/*
 * Follows one touch from press to release. The listener made in init() is registered only between
 * onEnter() and onExit(), and `tracking_` marks the touch accepted by touchBegan(), without which
 * moves and lifts are ignored.
 */
#include "engine/Button.h"

#include "engine/Director.h"
#include "engine/NodeTouch.h"

namespace pel {

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  Callback callback) {
    if (!MenuItemImage::init(normal, pressed, disabled, std::move(callback))) return false;
    listener_ = nodeTouchListener(*this);
    return true;
}

void Button::onEnter() {
    MenuItemImage::onEnter();
    Director::get().events().addTouchListener(listener_, this);
}

void Button::onExit() {
    Director::get().events().removeTouchListener(listener_.get());
    // Leaving during a press drops the touch, so the button does not come back looking pressed.
    tracking_ = false;
    unselect();
    MenuItemImage::onExit();
}

bool Button::touchBegan(Touch& touch) {
    if (tracking_ || !isEnabled() || !isRunning() || !hitTest(touch.location)) return false;
    tracking_ = true;
    select();
    return true;
}

void Button::touchMoved(Touch& touch) {
    if (!tracking_) return;
    if (hitTest(touch.location)) select();
    else unselect();
}

void Button::touchEnded(Touch& touch) {
    if (!tracking_) return;
    // The press is cleared before activate(), so the callback finds the button already released.
    tracking_ = false;
    unselect();
    if (hitTest(touch.location)) activate();
}

void Button::touchCancelled(Touch&) {
    tracking_ = false;
    unselect();
}

} // namespace pel
