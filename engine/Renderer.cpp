/*
 * Starts drawing at one node, folding the parent's transform and opacity into its own.
 */
#include "engine/Renderer.h"

#include "engine/Node.h"

namespace pel {

void Renderer::drawTree(Node& root, const Transform& parentWorld, unsigned parentOpacity) {
    if (!root.isVisible() || root.isDrawnElsewhere()) return;
    const Transform world = parentWorld * root.getNodeToParentTransform();
    // Half under half: 128 * 128 / 255 = 64.
    const unsigned opacity = parentOpacity * root.getOpacity() / 255;
    root.drawWithChildren(*this, world, static_cast<uint8_t>(opacity));
}

} // namespace pel
