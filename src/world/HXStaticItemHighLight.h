#pragma once
// The selection marks of the furnishing mode, drawn around the piece being placed: the green or
// red foot under its lifted picture, the shadow of its tile and a corner triangle showing where it
// faces. Each mark exists once for the whole run, so one piece at a time shows them.
// Points are pixels relative to the piece's position, the bottom corner of its tile.

#include "engine/DrawNode.h"
#include "app/eDirection.h"

class HXStaticItemHighLight {
public:
    static pel::DrawNode* getGreenPeace();
    static pel::DrawNode* getRedPeace();
    static pel::DrawNode* getShadowPeace();
    static pel::DrawNode* getDirectionPeace(eDirection d);
};
