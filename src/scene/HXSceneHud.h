#pragma once
// What the restaurant scene asks of the main HUD laid over it (made as HXSceneMaker describes).

#include "scene/HXSceneMaker.h"

class HXSceneHud : public pel::Node, public HXSceneMaker<HXSceneHud> {
public:
    // A new day waits to be opened: the start button comes up.
    virtual void startDayCelue() = 0;
    // Business has opened (by the start button or otherwise): the start button goes, the turbo
    // offer and the reminder bubbles are brought up to date.
    virtual void dayStarted() = 0;
    // The premises were hidden (the empty plot of a new game) or built up: the start button
    // stands only with them.
    virtual void premisesChanged() = 0;
    // The business day has ended (the scene's curtain fades the whole picture): the turbo offer goes.
    virtual void hideBottom2() = 0;
    // The guide's act with the staff changed: the staff button's reminder is checked again.
    virtual void checkBubblesForYg() = 0;
    // After a rewind: everything shown again from the reloaded game state.
    virtual void restart() = 0;
    // A panel is open over the map, so a touch on the map only closes it.
    virtual bool isPopUpPanelShowing() const = 0;
    // The part of the screen the HUD's bars leave to the map, in scene coordinates.
    virtual pel::Rect clearArea() const = 0;

    // The bottom menus of furnishing mode (the values of the HUD's own menu numbers).
    enum class FurnishingMenu { Workshop = 2, Selection = 3, BuyNew = 4 };
    virtual void showFurnishingMenu(FurnishingMenu menu) = 0;
};
