#include "scene/HXWorldLayer.h"

#include "engine/Renderer.h"
#include "world/HXVWorldObj.h"
#include "world/UTMathGeometry.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The depth of whatever stands on the bottom corner of a tile at pixel height `py` (world objects,
// wall pieces, tiles that stand up), as HXVWorldObj::validateOrder counts it.
int depthAt(float py) { return utmath::calcWorldZOrder(py); }

// The depth of the tiles of diagonal d (x + y = d).
int diagonalDepth(int d) { return depthAt(utmath::calcPxPosCenter(0, static_cast<float>(d)).y); }

} // namespace

void HXWorldLayer::addWorldObj(const pel::Ptr<HXVWorldObj>& obj) {
    if (!obj) return;
    addChild(obj);
    obj->validateOrder(); // adding gives a child z-order 0, in front of everything on the map
}

void HXWorldLayer::standAmong(const pel::Ptr<pel::TileLayerNode>& trees, const pel::Ptr<pel::Node>& walls) {
    trees_ = trees;
    walls_ = walls;
    for (pel::Node* sibling : {static_cast<pel::Node*>(trees.get()), walls.get()})
        if (sibling) sibling->setDrawnBy(shared_from_this());
}

template <class T> pel::Ptr<T> HXWorldLayer::shown(const pel::Weak<T>& sibling) const {
    pel::Ptr<T> node = sibling.lock();
    return node && node->getParent() == getParent() && node->isVisible() ? node : nullptr;
}

void HXWorldLayer::drawWithChildren(pel::Renderer& renderer, const pel::Transform& world, uint8_t opacity) {
    const pel::Ptr<pel::TileLayerNode> trees = shown(trees_);
    const pel::Ptr<pel::Node> walls = shown(walls_);
    if (!trees && !walls) {
        pel::Node::drawWithChildren(renderer, world, opacity);
        return;
    }
    // The siblings stand in the map as this layer does: its transform undone, theirs applied.
    const pel::Transform mapWorld = world * getNodeToParentTransform().inverse();

    std::vector<pel::Node*> pieces;
    pel::Transform wallsWorld;
    unsigned wallsOpacity = 0;
    if (walls) {
        for (const auto& piece : walls->getChildren()) pieces.push_back(piece.get());
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const pel::Node* a, const pel::Node* b) { return a->getPositionY() > b->getPositionY(); });
        wallsWorld = mapWorld * walls->getNodeToParentTransform();
        wallsOpacity = walls->getDisplayedOpacity();
    }
    pel::Transform treeWorld;
    pel::Color4B tint;
    const int diagonals = trees ? trees->diagonals() : 0;
    if (trees) {
        treeWorld = mapWorld * trees->getNodeToParentTransform();
        const auto shade = static_cast<uint8_t>(255 - dusk_);
        tint = {shade, shade, shade, trees->getDisplayedOpacity()};
    }

    // Draws the wall pieces and the tree diagonals standing behind depth z, farther ones first. A wall
    // piece at the same depth as what stands on the floor is behind it: the walls are the premises'
    // far edge, and a piece pushed against them stands in front.
    std::size_t piece = 0;
    int diagonal = 0;
    auto drawBehind = [&](int z) {
        for (;;) {
            const int pieceZ = piece < pieces.size() ? depthAt(pieces[piece]->getPositionY()) : INT_MAX;
            const int treeZ = diagonal < diagonals ? diagonalDepth(diagonal) : INT_MAX;
            const bool pieceDue = pieceZ != INT_MAX && pieceZ <= z, treeDue = treeZ < z;
            if (!pieceDue && !treeDue) return;
            if (pieceDue && pieceZ <= treeZ) renderer.drawTree(*pieces[piece++], wallsWorld, wallsOpacity);
            else trees->drawDiagonal(renderer, treeWorld, tint, diagonal++);
        }
    };
    const auto children = getChildren(); // a copy, as in any walk
    for (const auto& child : children) {
        drawBehind(child->getLocalZOrder());
        renderer.drawTree(*child, world, opacity);
    }
    drawBehind(INT_MAX);
}
