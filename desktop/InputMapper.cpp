/*
 * Turns SDL events into touches, wheel turns, zooms and back presses on the game's dispatcher, and
 * into calls of the host's hooks. GameHost polls the events and passes them to handle(), which
 * sorts them by type and device; positions are converted with the window size last given to
 * setWindowSize(), so that size has to be current before input arrives. The mouse finger and the
 * made-up pinch pair never overlap: a press ends the pinch, and a pinch is refused while the
 * button is down. A pinch has no end event here, so update() has to run with each game step to
 * time it out.
 */
#include "InputMapper.h"

#include "engine/Director.h"

#include <cmath>

namespace desktop {

namespace {

constexpr float kGestureNoise = 0.002f; // trackpad pinch distances below this are jitter
constexpr float kGestureGain = 4;       // trackpad pinch distance (share of the pad) to zoom factor

bool isIndirect(SDL_TouchID device) {
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

// KMOD_ALT covers both Alt keys, so either one with Enter counts; other modifiers held as well do
// not matter.
bool isFullscreenKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

} // namespace

InputMapper::InputMapper(pel::EventDispatcher& events, Hooks hooks) : events_(events), hooks_(std::move(hooks)) {}

void InputMapper::setWindowSize(int width, int height) {
    // A zero or negative side is dropped and the last good size stays, because the scale is worked
    // out from the short side and would have no meaning without one.
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

float InputMapper::unitsPerPixel() const {
    return pel::Director::designScaleOf({static_cast<float>(width_), static_cast<float>(height_)});
}

pel::Vec2 InputMapper::toDesign(float x, float y) const {
    const float scale = unitsPerPixel();
    // SDL measures y down from the top. In a 1280 by 1920 window the scale is 0.5, so the top left
    // corner (0, 0) becomes (0, 960).
    return {x * scale, (static_cast<float>(height_) - y) * scale};
}

void InputMapper::mouseDown(float x, float y) {
    if (fingerDown_) return;
    endPinch();
    fingerDown_ = true;
    lastPointer_ = toDesign(x, y);
    events_.touchesBegan({{0, lastPointer_}});
}

void InputMapper::mouseMove(float x, float y) {
    const pel::Vec2 p = toDesign(x, y);
    // Hovering without the button sends nothing. A repeat of the same point is dropped too.
    if (!fingerDown_ || p == lastPointer_) return;
    lastPointer_ = p;
    events_.touchesMoved({{0, p}});
}

void InputMapper::mouseUp(float x, float y) {
    // A release can come without a press: setBackground() has already cancelled the finger when
    // the focus went away mid-drag.
    if (!fingerDown_) return;
    fingerDown_ = false;
    events_.touchesEnded({{0, toDesign(x, y)}});
}

void InputMapper::pinch(float x, float y, float factor) {
    if (fingerDown_ || factor <= 0 || factor == 1) return; // a drag is going on: leave it alone
    const pel::Vec2 centre = toDesign(x, y);
    // The limit is 25 design units. Smaller drift keeps the running pinch about its first centre.
    if (pinch_.active && centre.distance(pinch_.centre) > kPinchHalfSpan / 4) endPinch(); // the pointer moved on
    const pel::Vec2 across{1, 0};
    if (!pinch_.active) {
        pinch_ = {true, centre, kPinchHalfSpan, 0};
        events_.touchesBegan({{1, centre - across * kPinchHalfSpan}, {2, centre + across * kPinchHalfSpan}});
    }
    // Factors multiply up over the gesture: two of 1.2 take the half span from 100 to 120, then
    // 144.
    pinch_.halfSpan *= factor;
    pinch_.rest = 0;
    events_.touchesMoved({{1, pinch_.centre - across * pinch_.halfSpan}, {2, pinch_.centre + across * pinch_.halfSpan}});
}

void InputMapper::endPinch() {
    if (!pinch_.active) return;
    pinch_.active = false;
    const pel::Vec2 across{pinch_.halfSpan, 0};
    events_.touchesCancelled({{1, pinch_.centre - across}, {2, pinch_.centre + across}});
}

void InputMapper::wheel(float x, float y, float notches) {
    if (fingerDown_ || notches == 0) return; // a drag is going on: leave it alone
    if (events_.wheel(toDesign(x, y), notches)) return; // over a list that scrolls
    // Two notches up give 1.1 squared, 1.21; one notch down gives about 0.91, so up and down
    // cancel out.
    events_.zoomed(toDesign(x, y), std::pow(kWheelStep, notches));
}

void InputMapper::update(float dt) {
    if (!pinch_.active) return;
    // pinch() sets this back to zero on each move, so only an unbroken rest counts: about fifteen
    // steps of 1/60 s.
    pinch_.rest += dt;
    if (pinch_.rest >= kPinchRest) endPinch();
}

void InputMapper::backKey() { events_.backKeyPressed(); }

void InputMapper::setBackground(bool background) {
    // Minimising can report both a lost focus and a minimised window; the hook must run once for
    // the pair.
    if (background == background_) return;
    background_ = background;
    if (background) {
        // Touches are cancelled before the hook runs. The pinch cannot be left to update(), since
        // the host stops stepping in the background.
        endPinch();
        if (fingerDown_) { // the finger is lost with the focus
            fingerDown_ = false;
            events_.touchesCancelled({{0, lastPointer_}});
        }
        if (hooks_.background) hooks_.background();
    } else if (hooks_.foreground) {
        hooks_.foreground();
    }
}

void InputMapper::screenFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
    // SDL gives finger positions as shares of the window, 0 to 1, so they are scaled to window
    // coordinates first.
    const pel::Vec2 at = toDesign(e.x * static_cast<float>(width_), e.y * static_cast<float>(height_));
    auto known = screenFingers_.find(e.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (known != screenFingers_.end()) return;
        int id = kFirstScreenFinger;
        // One above the highest id still down, so no two fingers share one. With 10 and 11 down
        // and 10 lifted, the next finger gets 12; once all are lifted, counting starts at 10
        // again.
        for (const auto& [finger, touchId] : screenFingers_) id = std::max(id, touchId + 1);
        screenFingers_[e.fingerId] = id;
        events_.touchesBegan({{id, at}});
        return;
    }
    if (known == screenFingers_.end()) return;
    const int id = known->second;
    if (type == SDL_FINGERMOTION) {
        events_.touchesMoved({{id, at}});
    } else {
        // The id was copied above because erasing makes the iterator invalid.
        screenFingers_.erase(known);
        events_.touchesEnded({{id, at}});
    }
}

bool InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    // Mouse events that a touch screen makes up are left out: its fingers come on their own.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return false;
        if (e.type == SDL_MOUSEBUTTONDOWN) mouseDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        else mouseUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        mouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        return true;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // The precise value keeps fractions of a notch from smooth wheels; the whole count stands
        // in when it is zero.
        float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        // With natural scrolling SDL reports the opposite sign; turning it back keeps up as zoom
        // in.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        wheel(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY), notches);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (isIndirect(e.tfinger.touchId)) return false; // a trackpad: its pinch comes as a gesture
        screenFinger(e.tfinger, e.type);
        return true;
    case SDL_MULTIGESTURE: {
        if (!isIndirect(e.mgesture.touchId)) return false; // a touch screen's fingers pinch by themselves
        if (std::fabs(e.mgesture.dDist) < kGestureNoise) return true;
        int x = 0, y = 0;
        // The gesture's own position is on the pad, so the zoom centres on the mouse pointer.
        SDL_GetMouseState(&x, &y);
        // A spread of 0.05 of the pad gives 1.2. A closing of 0.25 or more gives zero or less,
        // which pinch() ignores.
        pinch(static_cast<float>(x), static_cast<float>(y), 1 + e.mgesture.dDist * kGestureGain);
        return true;
    }
    case SDL_KEYDOWN:
        // A held key acts once; otherwise holding Escape would go back again and again, and F11
        // would flip the window to and fro.
        if (e.key.repeat) return false;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            backKey();
            return true;
        }
        if (isFullscreenKey(e.key.keysym)) {
            if (hooks_.fullscreen) hooks_.fullscreen();
            return true;
        }
        return false;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setBackground(true); return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setBackground(false); return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED: setWindowSize(e.window.data1, e.window.data2); return true;
        default: return false;
        }
    case SDL_APP_WILLENTERBACKGROUND: setBackground(true); return true;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(false); return true;
    case SDL_QUIT:
        if (hooks_.quit) hooks_.quit();
        return true;
    default: return false;
    }
}

} // namespace desktop
