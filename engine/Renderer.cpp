#include "engine/Renderer.h"

#include "engine/Node.h"

namespace pel {

void Renderer::drawTree(Node& root, const Transform& parentWorld, unsigned parentOpacity) {
    if (!root.isVisible()) return;
    const Transform world = parentWorld * root.getNodeToParentTransform();
    const unsigned opacity = parentOpacity * root.getOpacity() / 255;
    // A copy: drawing must not be disturbed by a node that changes its parent's children.
    const auto children = root.getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawTree(*children[i], world, opacity);
    root.draw(*this, world, static_cast<uint8_t>(opacity));
    for (; i < children.size(); ++i) drawTree(*children[i], world, opacity);
}

} // namespace pel
