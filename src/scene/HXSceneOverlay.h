#pragma once
// What the restaurant scene asks of the world overlay (made as HXSceneMaker describes): the layer
// over the map that draws what follows characters and furniture, and the popularity tokens.

#include "scene/HXSceneMaker.h"

#include "engine/Geometry.h"

#include <string>

class HXSceneHud;

class HXSceneOverlay : public pel::Node, public HXSceneMaker<HXSceneOverlay> {
public:
    // The HUD that shows the turbo charges collected tokens bring.
    virtual void setHud(HXSceneHud* hud) = 0;
    // The end of the business day: every token left is collected.
    virtual void pickupAllRenqi() = 0;
    // Tokens dropped and not yet collected, shown or only counted.
    virtual int getDropCount() const = 0;
    // The guided first customer: a square with a text over `rect` (map coordinates), the game
    // time paused while it shows.
    virtual void showGuideSquare(pel::Rect rect, const std::string& text) = 0;
    virtual void hideGuideSquare() = 0;
    // A rewind or a restart: every item and token goes, nothing is collected.
    virtual void clearAll() = 0;
};
