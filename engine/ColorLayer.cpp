/*
 * Fills the node's content box with one colour, split by init() into node colour, opacity and size
 * and put together again in draw().
 */
#include "engine/ColorLayer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace pel {

bool ColorLayer::init(Color4B color) { return init(color, Director::get().getVisibleSize()); }

bool ColorLayer::init(Color4B color, Size size) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(size);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    const Size s = getContentSize();
    const Color3B c = getColor();
    // Alpha comes from the passed opacity, not the stored one.
    const Color4B fill{c.r, c.g, c.b, opacity};
    renderer.drawPolygon({{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}}, world, fill, 0, fill);
}

} // namespace pel
