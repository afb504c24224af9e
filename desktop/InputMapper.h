#pragma once
// Turns the desktop's pointer, wheel, touch screen and keys into the platform's touches.
//
// The left mouse button is one finger (id 0): down, move, up. The wheel over a list that scrolls (a
// wheel listener) scrolls it; elsewhere it zooms about the pointer, by kWheelStep a notch. A
// two-finger trackpad pinch is a pinch: two fingers (ids 1 and 2) put down either side of the pointer,
// spread or closed as the pad reports, and lifted with a cancel once the gesture has rested for
// kPinchRest seconds, so no button under the pointer takes them for a tap. The fingers of a touch
// screen are touches of their own (ids from 10 up). Escape and the Back key are the back key; F11 and
// Alt+Enter switch the window between filling the screen and not. Losing the focus
// or being minimised sends the game to the background; regaining it or being restored brings it back.
// Window coordinates map to design units with the short-side policy: 640 units across the short side, y up.

#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"

#include <SDL.h>

#include <functional>
#include <map>

namespace desktop {

class InputMapper {
public:
    struct Hooks {
        std::function<void()> background, foreground, quit, fullscreen;
    };

    static constexpr float kWheelStep = 1.1f;     // zoom of one wheel notch
    static constexpr float kPinchHalfSpan = 100;  // design units between the pointer and each finger
    static constexpr float kPinchRest = 0.25f;    // seconds without a move that end a trackpad pinch
    static constexpr int kFirstScreenFinger = 10;

    explicit InputMapper(pel::EventDispatcher& events, Hooks hooks = {});

    // The window's size in its own coordinates (what mouse events report).
    void setWindowSize(int width, int height);
    pel::Vec2 toDesign(float x, float y) const;
    // Design units per window coordinate.
    float unitsPerPixel() const;

    void mouseDown(float x, float y);
    void mouseMove(float x, float y);
    void mouseUp(float x, float y);
    // Zooms by `factor` (> 1 spreads the fingers: zoom in) about the window point (x, y).
    void pinch(float x, float y, float factor);
    void wheel(float x, float y, float notches); // one notch up zooms in by kWheelStep about (x, y)
    void backKey();
    void setBackground(bool background);
    bool inBackground() const { return background_; }
    bool pinching() const { return pinch_.active; }

    // Lets time pass: ends a trackpad pinch that has rested long enough.
    void update(float dt);

    // Feeds one SDL event; true when it was input this mapper handles.
    bool handle(const SDL_Event& event);

private:
    void endPinch();
    void screenFinger(const SDL_TouchFingerEvent& e, Uint32 type);

    pel::EventDispatcher& events_;
    Hooks hooks_;
    int width_ = 640, height_ = 960;
    bool fingerDown_ = false;
    bool background_ = false;
    pel::Vec2 lastPointer_;
    struct Pinch {
        bool active = false;
        pel::Vec2 centre;
        float halfSpan = kPinchHalfSpan;
        float rest = 0;
    } pinch_;
    std::map<SDL_FingerID, int> screenFingers_; // finger of a touch screen -> touch id
};

} // namespace desktop
