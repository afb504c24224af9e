#include "world/HXStaticItemHighLight.h"

#include <vector>

namespace {
using Points = std::vector<pel::Vec2>;
// The tile's diamond, and the same diamond raised 16 px where the lifted picture stands.
const Points kPoliShadow{{0, 0}, {-64, 32}, {0, 64}, {64, 32}};
const Points kPoliFoot{{0, 16}, {-64, 48}, {0, 80}, {64, 48}};
// Corner triangles of the raised diamond, by facing.
const Points kPoliTl{{-64, 48}, {-64, 80}, {0, 80}};
const Points kPoliTr{{64, 48}, {64, 80}, {0, 80}};
const Points kPoliBl{{-64, 48}, {-64, 16}, {0, 16}};
const Points kPoliBr{{64, 48}, {64, 16}, {0, 16}};
constexpr pel::Color4B kMarkGreen{12, 255, 12, 200};

// A mark built on first use and kept for the whole run.
pel::DrawNode* mark(pel::Ptr<pel::DrawNode>& slot, const Points& points, pel::Color4B colour) {
    if (!slot) {
        slot = pel::DrawNode::create();
        slot->drawPolygon(points, colour);
    }
    return slot.get();
}
} // namespace

pel::DrawNode* HXStaticItemHighLight::getGreenPeace() {
    static pel::Ptr<pel::DrawNode> green;
    return mark(green, kPoliFoot, {12, 255, 12, 128});
}

pel::DrawNode* HXStaticItemHighLight::getRedPeace() {
    static pel::Ptr<pel::DrawNode> red;
    return mark(red, kPoliFoot, {255, 12, 12, 128});
}

pel::DrawNode* HXStaticItemHighLight::getShadowPeace() {
    static pel::Ptr<pel::DrawNode> shadow;
    return mark(shadow, kPoliShadow, {12, 12, 12, 200});
}

pel::DrawNode* HXStaticItemHighLight::getDirectionPeace(eDirection d) {
    static pel::Ptr<pel::DrawNode> tl, tr, bl, br;
    switch (d) {
    case eDirection::UpLeft: return mark(tl, kPoliTl, kMarkGreen);
    case eDirection::UpRight: return mark(tr, kPoliTr, kMarkGreen);
    case eDirection::DownLeft: return mark(bl, kPoliBl, kMarkGreen);
    default: return mark(br, kPoliBr, kMarkGreen);
    }
}
