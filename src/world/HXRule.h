#pragma once
// Fixed points of the restaurant map, in tile coordinates: the door, the street in front of it,
// and the four street ends ("land edges") where characters come and go. Random choices use the
// game's shared generator.

#include "engine/Geometry.h"
#include "world/eDirection.h"

class HXRule {
public:
    // The two streets: the row y = 25 and the column x = 25.
    static constexpr int kStreetRow = 25;
    static constexpr int kStreetColumn = 25;

    static pel::Vec2 getDoorPos();
    // One of the three street tiles directly in front of the door.
    static pel::Vec2 getOutDoorPos();
    // kind 1..4: that street end; 5: end 1 or 2; 6: end 3 or 4; anything else: any of the four.
    static pel::Vec2 getLandEdge(int kind);
    // The facing of someone who starts at a street end: into the town.
    static eDirection getLandEdgeFacing(pel::Vec2 edge);
};
