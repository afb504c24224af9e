#pragma once
// What the restaurant scene asks of the interface laid over it: the main HUD lives in the interface
// layer above the scene, so the scene knows it through this base alone and makes it with the maker
// that the launch installs. Without a maker the scene runs bare (tools and the game's own tests).

#include "engine/Node.h"

#include <functional>

class HXSceneHud : public pel::Node {
public:
    using Maker = std::function<pel::Ptr<HXSceneHud>()>;

    // The maker the scene calls when it creates its HUD; an empty one leaves the scene without.
    static void installMaker(Maker maker);
    // A new HUD from the installed maker; nullptr without one (or when it fails).
    static pel::Ptr<HXSceneHud> make();

    // A new day waits to be opened: the start button comes up.
    virtual void startDayCelue() = 0;
    // Business has opened (by the start button or otherwise): the start button goes, the turbo
    // offer and the reminder bubbles are brought up to date.
    virtual void dayStarted() = 0;
    // The business day has ended: the next-day fade runs and the turbo offer goes.
    virtual void playNextDayTrans() = 0;
    virtual void hideBottom2() = 0;
    // After a rewind: everything shown again from the reloaded game state.
    virtual void restart() = 0;
    // A panel is open over the map, so a touch on the map only closes it.
    virtual bool isPopUpPanelShowing() const = 0;
};
