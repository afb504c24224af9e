/*
 * Cuts a frame into a 3 × 3 grid and draws the pieces stretched to the node's content size.
 * slices() gets the spans of each axis from axis() and pairs them into rectangles, which draw()
 * sends to the renderer. The grid is rebuilt on each draw, so a change of size, insets or frame
 * needs no further call.
 */
#include "engine/Scale9Sprite.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <array>

namespace pel {
namespace {

// The edges of the three spans of one axis.
using Edges = std::array<float, 4>;

// Caps of `before` and `after` on an axis of `total` source pixels stretched to `target` units.
void axis(float total, float before, float after, float target, Edges& source, Edges& dest) {
    // `after` gets only what `before` leaves. With total 60, caps of 20 and target 30, the source
    // edges are 0, 20, 40, 60; the scale is 30 / 40 = 0.75 and the dest edges are 0, 15, 15, 30.
    before = std::clamp(before, 0.0f, total);
    after = std::clamp(after, 0.0f, total - before);
    source = {0, before, total - after, total};
    float scale = before + after > target && before + after > 0 ? target / (before + after) : 1.0f;
    dest = {0, before * scale, target - after * scale, target};
}

} // namespace

bool Scale9Sprite::init(const std::string& frameName, Rect capInsets, Size preferredSize) {
    setAnchorPoint({0.5f, 0.5f});
    insets_ = capInsets;
    setSpriteFrame(frameName);
    // Comes after setSpriteFrame(), so this size replaces the frame's own.
    if (preferredSize.width > 0 || preferredSize.height > 0) setContentSize(preferredSize);
    return true;
}

bool Scale9Sprite::setSpriteFrame(const std::string& frameName) {
    const SpriteFrame* frame = SpriteFrameCache::get().getSpriteFrame(frameName);
    if (!frame) {
        log("Scale9Sprite: no sprite frame named '%s'", frameName.c_str());
        return false;
    }
    const bool hadFrame = frame_.has_value();
    frame_ = *frame;
    // Only a first frame sets the size, and only on a node without one; later frames fit the
    // existing size.
    if (!hadFrame && getContentSize() == Size{}) setContentSize(frame->sourceSize);
    return true;
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::slices() const {
    if (!frame_) return {};
    const Size source = frame_->sourceSize;
    const Size target = getContentSize();
    Rect centre = insets_;
    if (centre.size.width <= 0 || centre.size.height <= 0)
        centre = Rect(source.width / 3, source.height / 3, source.width / 3, source.height / 3);

    Edges sx, dx, sy, dy;
    axis(source.width, centre.minX(), source.width - centre.maxX(), target.width, sx, dx);
    // Insets count from the top; slices count from the bottom.
    axis(source.height, source.height - centre.maxY(), centre.minY(), target.height, sy, dy);

    std::vector<Slice> out;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect src(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            Rect dst(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
            // Skips pieces without area, such as a centre squeezed out by shrunken caps.
            if (src.size.width > 0 && src.size.height > 0 && dst.size.width > 0 && dst.size.height > 0)
                out.push_back({src, dst});
        }
    }
    return out;
}

void Scale9Sprite::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    const Color3B c = getColor();
    // slices() is empty without a frame, so frame_ is dereferenced only when set.
    for (const Slice& s : slices()) renderer.drawFramePart(*frame_, s.source, s.dest, world, {c.r, c.g, c.b, opacity});
}

} // namespace pel
