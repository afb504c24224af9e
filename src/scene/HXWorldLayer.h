#pragma once
// The layer of the map on which everything stands and walks: furniture, people and dishes, kept in
// depth order by their z-orders (HXVWorldObj::validateOrder). The walls of the premises and the trees
// of the town keep layers of their own, but this layer draws them in among its objects by the same
// depth, so that whatever stands nearer the viewer covers what stands behind it.

#include "engine/Node.h"
#include "engine/TileLayerNode.h"

class HXVWorldObj;

class HXWorldLayer : public pel::Node {
public:
    static pel::Ptr<HXWorldLayer> create() { return pel::make<HXWorldLayer>(); }

    // A world object joins the layer at its own depth.
    void addWorldObj(const pel::Ptr<HXVWorldObj>& obj);
    // Siblings of this layer in the map whose pictures stand on the ground like world objects: from
    // now on this layer draws them, while they and it show. The trees: a tile layer, by diagonals; the
    // walls: a layer of pictures each standing on the bottom corner of its tile.
    void standAmong(const pel::Ptr<pel::TileLayerNode>& trees, const pel::Ptr<pel::Node>& walls);
    // The evening's darkness over the ground (the opacity of its black tint, 0 by day): the trees
    // drawn here are shaded the same, as they would be under the tint.
    void setDusk(uint8_t darkness) { dusk_ = darkness; }

    void drawWithChildren(pel::Renderer& renderer, const pel::Transform& world, uint8_t opacity) override;

private:
    // The sibling when it is still in the map beside this layer and shows; else null.
    template <class T> pel::Ptr<T> shown(const pel::Weak<T>& sibling) const;

    pel::Weak<pel::TileLayerNode> trees_;
    pel::Weak<pel::Node> walls_;
    uint8_t dusk_ = 0;
};
