#pragma once
// What the restaurant asks of its picture: a place on the map for what joins it, the evening tint,
// the HUD's part in the day, the guide's frame and the day change's curtain. The scene is the game's
// view; a restaurant without one (tools and the model's own tests) uses this default, which shows
// nothing and changes the day at once.

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>

class HXVWorldObj;

class HXRestaurantView {
public:
    virtual ~HXRestaurantView() = default;

    // A piece of furniture, a character or a dish joins the map.
    virtual void place(const pel::Ptr<HXVWorldObj>& /*obj*/) {}
    // Everything on the map goes (a rewind).
    virtual void clearMap() {}
    // The premises of `level` are the restaurant's now (walls and floor); `refresh` after a purchase.
    virtual void showPremises(int /*level*/, bool /*refresh*/) {}
    // The evening's darkness at a minute of the day.
    virtual void showNightTint(int /*minute*/) {}

    // A day is resumed, after the start-up or a rewind: the HUD shows, purchases start in the far corner.
    virtual void dayResumed() {}
    // A new day waits to be opened; business has opened; the day's last guest has gone.
    virtual void morningStarted() {}
    virtual void businessOpened() {}
    // The day's end, before its statistics are saved (every dropped token collected), and after.
    virtual void businessClosing() {}
    virtual void businessClosed() {}
    // The day change: `dark` once the picture is dark, then `light` once it is light again.
    virtual void darken(std::function<void()> dark) { dark(); }
    virtual void lighten(std::function<void()> light) { light(); }

    // The guide's frame, with "tap me", around a place in the world layer's coordinates.
    virtual void showGuideFrame(pel::Rect /*area*/) {}
    virtual void hideGuideFrame() {}
    // Whether the hints of waits nobody serves may frame something now (an overlay to draw the frame
    // in, no panel open over the map).
    virtual bool hintsWelcome() const { return false; }
};
