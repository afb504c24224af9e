/*
 * Keeps a copy of one sprite frame and draws it with the node's colour and opacity. Setting by
 * name looks the frame up in the cache and hands it to setSpriteFrame(), which also resizes the
 * node. Without a frame, drawing does nothing.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"

namespace pel {

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& frameName) {
    init();
    setDisplayFrame(frameName);
    return true; // an unknown frame leaves an empty sprite rather than failing the caller's layout
}

bool Sprite::setDisplayFrame(const std::string& frameName) {
    const SpriteFrame* frame = SpriteFrameCache::get().getSpriteFrame(frameName);
    if (!frame) {
        if (!frameName.empty()) log("Sprite: no sprite frame named '%s'", frameName.c_str());
        return false;
    }
    setSpriteFrame(*frame);
    return true;
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    frameName_ = frame.name;
    setContentSize(frame.sourceSize);
}

void Sprite::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    if (!frame_) return;
    const Color3B c = getColor();
    Transform t = world;
    // Maps x to width - x before the world transform applies: in a sprite 40 wide, a point at 10
    // lands at 30.
    if (flippedX_) t = world * Transform{-1, 0, 0, 1, getContentSize().width, 0};
    renderer.drawFrame(*frame_, t, {c.r, c.g, c.b, opacity});
}

} // namespace pel
