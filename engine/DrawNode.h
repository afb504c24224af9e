#pragma once
// A node that holds simple shapes in its own space — filled polygons, rectangles, lines — and draws them
// in the order they were added, until clear(). Patience bars, highlight squares, the report chart.

#include "engine/Node.h"

#include <vector>

namespace pel {

class DrawNode : public Node {
public:
    static Ptr<DrawNode> create() { return make<DrawNode>(); }

    struct Shape {
        enum class Kind { Polygon, Line } kind = Kind::Polygon;
        std::vector<Vec2> points; // a polygon's corners, or a line's two ends
        Color4B fill;             // a polygon's fill (alpha 0: outline only)
        float width = 0;          // a polygon's border width (0: none), or a line's width
        Color4B stroke;           // the border or the line colour
    };

    void drawPolygon(std::vector<Vec2> points, Color4B fill, float borderWidth = 0, Color4B border = {});
    // The rectangle between two opposite corners.
    void drawSolidRect(Vec2 corner, Vec2 oppositeCorner, Color4B fill);
    void drawRect(Vec2 corner, Vec2 oppositeCorner, Color4B color, float lineWidth = 1);
    void drawLine(Vec2 from, Vec2 to, Color4B color, float width = 1);
    // A thick line: `radius` on each side of the centre line.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4B color) { drawLine(from, to, color, 2 * radius); }
    void clear() { shapes_.clear(); }
    const std::vector<Shape>& shapes() const { return shapes_; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    std::vector<Shape> shapes_;
};

} // namespace pel
