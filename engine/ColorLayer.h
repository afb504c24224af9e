#pragma once
// A rectangle of one colour over the node's content box: backdrops and dimming layers. The colour is the
// node colour and its alpha the node opacity, so fades and cascading opacity apply to it.

#include "engine/Node.h"

namespace pel {

class ColorLayer : public Node {
public:
    // Sized to the visible area.
    static Ptr<ColorLayer> create(Color4B color) { return make<ColorLayer>(color); }
    static Ptr<ColorLayer> create(Color4B color, Size size) { return make<ColorLayer>(color, size); }

    using Node::init;
    bool init(Color4B color);
    bool init(Color4B color, Size size);

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
};

} // namespace pel
