#pragma once
// Base of everything that stands or walks on the map: a tile position, a facing, and a resting
// scale the tap and spawn animations return to. It is drawn at its tile's bottom corner and in
// front of whatever stands higher on the screen (z-order -py in the world layer).

#include "engine/Node.h"
#include "app/eDirection.h"

class HXVWorldObj : public pel::Node {
public:
    virtual bool initFromTilePos(float x, float y);
    virtual void setPos(float x, float y);
    virtual void validateOrder();
    // Squash and stretch when the player taps the object.
    virtual void clickResponse();
    // Pops the object into view (staff joining the running day).
    virtual void spawnEffect();

    // Places the node at the pixel point of `tilePos` after it was changed directly.
    void calcPxPosAndSet();

    pel::Vec2 getTilePos() const { return tilePos; }
    float getBaseScale() const { return baseScale; }

    eDirection getDirection() const { return direction; }
    eDirection getInverseDirection() const { return ::getInverseDirection(direction); }
    eDirection getLeftDirection() const { return ::getLeftDirection(direction); }
    eDirection getRightDirection() const { return ::getRightDirection(direction); }

    // Tiles `d` whole steps away along the facing, its inverse, its left and its right.
    pel::Vec2 getPosInFrontOfMe(float d) const;
    pel::Vec2 getPosBehindMe(float d) const;
    pel::Vec2 getPosBesideLeftOfMe(float d) const;
    pel::Vec2 getPosBesideRightOfMe(float d) const;

protected:
    pel::Vec2 tilePos;
    eDirection direction = eDirection::Unset;
    float baseScale = 1.0f;
};
