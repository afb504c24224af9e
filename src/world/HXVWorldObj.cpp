/*
 * Derives a map object's pixel position and draw order from its tile position: setPos stores the
 * tile, then calcPxPosAndSet places the node and reorders it.
 */
#include "world/HXVWorldObj.h"

#include "engine/Actions.h"
#include "world/UTMathGeometry.h"

bool HXVWorldObj::initFromTilePos(float x, float y) {
    if (!init()) return false;
    setPos(x, y);
    return true;
}

void HXVWorldObj::setPos(float x, float y) {
    tilePos = {x, y};
    calcPxPosAndSet();
}

void HXVWorldObj::calcPxPosAndSet() {
    setPosition(utmath::calcPxPosCenter(tilePos));
    // Must follow setPosition, because the order is computed from the node's new Y.
    validateOrder();
}

void HXVWorldObj::validateOrder() { setLocalZOrder(utmath::calcWorldZOrder(getPositionY())); }

// The last step aims at baseScale, not at the scale found when the tap came, so repeated taps do
// not make the object drift in size.
void HXVWorldObj::clickResponse() {
    float s = baseScale;
    runAction(pel::Sequence::create({pel::ScaleTo::create(0.05f, 0.9f * s), pel::ScaleTo::create(0.05f, 1.1f * s, 1.2f * s),
                                     pel::ScaleTo::create(0.15f, s)}));
}

void HXVWorldObj::spawnEffect() {
    float s = baseScale;
    setVisible(true);
    // Shrunk before the action starts, so the object is not shown at full size first.
    setScale(0.0001f);
    runAction(pel::Sequence::create({pel::ScaleTo::create(0.3f, 1.1f * s, 1.2f * s), pel::ScaleTo::create(0.05f, 1.2f, 1.1f),
                                     pel::ScaleTo::create(0.15f, s)}));
}

pel::Vec2 HXVWorldObj::getPosInFrontOfMe(float d) const { return utmath::calcTileStep(tilePos, direction, d); }

pel::Vec2 HXVWorldObj::getPosBehindMe(float d) const { return utmath::calcTileStep(tilePos, getInverseDirection(), d); }

pel::Vec2 HXVWorldObj::getPosBesideLeftOfMe(float d) const { return utmath::calcTileStep(tilePos, getLeftDirection(), d); }

pel::Vec2 HXVWorldObj::getPosBesideRightOfMe(float d) const { return utmath::calcTileStep(tilePos, getRightDirection(), d); }
