/*
 * Records shapes in local coordinates and replays them through the renderer on each draw(), in
 * order of addition. Rectangles become four-point polygons. Stored colours are left alone, and the
 * node's opacity is worked in at drawing time: alpha 128 at opacity 128 gives 128 * 128 / 255 =
 * 64.
 */
#include "engine/DrawNode.h"

#include "engine/Renderer.h"

namespace pel {
namespace {

// Walks round the edge, so neighbours in the list share a side.
std::vector<Vec2> corners(Vec2 a, Vec2 b) { return {a, {b.x, a.y}, b, {a.x, b.y}}; }

// The node's opacity fades every shape.
Color4B faded(Color4B c, uint8_t opacity) { return {c.r, c.g, c.b, static_cast<uint8_t>(c.a * opacity / 255)}; }

} // namespace

void DrawNode::drawPolygon(std::vector<Vec2> points, Color4B fill, float borderWidth, Color4B border) {
    // Fewer than three points enclose no area, so nothing is stored.
    if (points.size() < 3) return;
    shapes_.push_back({Shape::Kind::Polygon, std::move(points), fill, borderWidth, border});
}

void DrawNode::drawSolidRect(Vec2 corner, Vec2 oppositeCorner, Color4B fill) {
    drawPolygon(corners(corner, oppositeCorner), fill);
}

void DrawNode::drawRect(Vec2 corner, Vec2 oppositeCorner, Color4B color, float lineWidth) {
    drawPolygon(corners(corner, oppositeCorner), {color.r, color.g, color.b, 0}, lineWidth, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4B color, float width) {
    shapes_.push_back({Shape::Kind::Line, {from, to}, {}, width, color});
}

void DrawNode::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    for (const Shape& s : shapes_) {
        if (s.kind == Shape::Kind::Line)
            renderer.drawLine(s.points[0], s.points[1], s.width, world, faded(s.stroke, opacity));
        else
            renderer.drawPolygon(s.points, world, faded(s.fill, opacity), s.width, faded(s.stroke, opacity));
    }
}

} // namespace pel
