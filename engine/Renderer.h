#pragma once
// What a drawing back end offers the scene graph. Nodes describe themselves through these calls in
// their own space; `world` maps that space to design units (y up, origin at the bottom left of the
// visible area). The desktop implements it with SDL2; tests implement it to record what was drawn.

#include "engine/Geometry.h"
#include "engine/SpriteFrame.h"

#include <string>
#include <vector>

namespace pel {

class Node;

struct TextStyle {
    std::string font;      // font file, a resource path ("font.ttf")
    float fontSize = 24;   // design units
    Color4B color;         // fill colour
    float outlineWidth = 0; // 0: no outline
    Color4B outlineColor{0, 0, 0, 255};
    float wrapWidth = 0;   // 0: one line per '\n'; otherwise lines wrap to this width
    int alignment = 0;     // -1 left, 0 centre, 1 right (each line within the text's width)
};

// Measures text as the back end will draw it. Installed by the desktop; the headless measurer
// estimates (CJK characters one font size wide, others half) so layout works without a font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(const std::string& utf8, const TextStyle& style) const = 0;
    static const TextMeasurer& get();
    static void install(const TextMeasurer* measurer); // null: back to the headless estimate
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws `root` and its visible descendants in draw order (children with a negative z-order first,
    // then the node, then the rest, unless a node orders its own: Node::drawWithChildren), each with
    // its world transform and cascaded opacity. Nodes drawn by another node (Node::setDrawnBy) are left
    // to it.
    void drawTree(Node& root, const Transform& parentWorld = Transform::identity(), unsigned parentOpacity = 255);

    // A sprite frame's untrimmed picture occupying {0, 0, sourceSize} in node space; `tint` multiplies
    // the picture's colours and alpha.
    virtual void drawFrame(const SpriteFrame& frame, const Transform& world, Color4B tint) = 0;
    // Part `source` of a frame's untrimmed picture (in its own pixels, y up from its bottom left),
    // stretched over `dest` in node space: the pieces of a nine-slice sprite.
    virtual void drawFramePart(const SpriteFrame& frame, const Rect& source, const Rect& dest,
                               const Transform& world, Color4B tint) = 0;
    // A convex or concave simple polygon, filled; border drawn when borderWidth > 0.
    virtual void drawPolygon(const std::vector<Vec2>& points, const Transform& world, Color4B fill,
                             float borderWidth, Color4B border) = 0;
    virtual void drawLine(Vec2 from, Vec2 to, float width, const Transform& world, Color4B color) = 0;
    // Text laid out in the box {0, 0, size} of node space (size as the measurer gave it).
    virtual void drawText(const std::string& utf8, const TextStyle& style, Size size,
                          const Transform& world, uint8_t opacity) = 0;
    // A tile-map layer and other images drawn from a whole texture file (a resource path).
    virtual void drawImage(const std::string& texture, const Rect& source, const Rect& dest,
                           const Transform& world, Color4B tint) = 0;

    // The part of design space the back end shows: a node may leave out what lies wholly outside it
    // (a tile map draws only the tiles on the screen). Unbounded unless a back end says otherwise.
    virtual Rect visibleArea() const { return {-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded}; }
    static constexpr float kUnbounded = 1e30f;
};

} // namespace pel
