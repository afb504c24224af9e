#pragma once
// A Renderer that records every call, and a walk of a node tree the way a back end draws it (draw order,
// invisible subtrees skipped, world transforms and cascading opacity), for tests of what nodes draw.

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <optional>
#include <string>
#include <vector>

namespace pel::test {

class RecordingRenderer : public Renderer {
public:
    enum class Kind { Frame, FramePart, Polygon, Line, Text, Image };
    struct Call {
        Kind kind = Kind::Frame;
        std::string name;     // frame name, text or texture
        Rect source;          // frame parts and images
        Rect dest;            // frame parts and images
        std::vector<Vec2> points; // polygon corners, or a line's two ends
        float width = 0;      // border or line width
        Color4B color;        // tint, fill, line colour or text fill
        Color4B border;       // polygon border
        TextStyle style;      // text
        Size size;            // text box
        uint8_t opacity = 255; // text
        Transform world;
    };

    void drawFrame(const SpriteFrame& frame, const Transform& world, Color4B tint) override {
        Call& c = record(Kind::Frame, world);
        c.name = frame.name;
        c.color = tint;
    }
    void drawFramePart(const SpriteFrame& frame, const Rect& source, const Rect& dest, const Transform& world,
                       Color4B tint) override {
        Call& c = record(Kind::FramePart, world);
        c.name = frame.name;
        c.source = source;
        c.dest = dest;
        c.color = tint;
    }
    void drawPolygon(const std::vector<Vec2>& points, const Transform& world, Color4B fill, float borderWidth,
                     Color4B border) override {
        Call& c = record(Kind::Polygon, world);
        c.points = points;
        c.width = borderWidth;
        c.color = fill;
        c.border = border;
    }
    void drawLine(Vec2 from, Vec2 to, float width, const Transform& world, Color4B color) override {
        Call& c = record(Kind::Line, world);
        c.points = {from, to};
        c.width = width;
        c.color = color;
    }
    void drawText(const std::string& utf8, const TextStyle& style, Size size, const Transform& world,
                  uint8_t opacity) override {
        Call& c = record(Kind::Text, world);
        c.name = utf8;
        c.style = style;
        c.size = size;
        c.opacity = opacity;
    }
    void drawImage(const std::string& texture, const Rect& source, const Rect& dest, const Transform& world,
                   Color4B tint) override {
        Call& c = record(Kind::Image, world);
        c.name = texture;
        c.source = source;
        c.dest = dest;
        c.color = tint;
    }

    // What the back end shows, as a screen would; unbounded unless set.
    Rect visibleArea() const override { return visible_ ? *visible_ : Renderer::visibleArea(); }
    void setVisibleArea(const Rect& area) { visible_ = area; }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(Kind kind) const {
        std::vector<Call> out;
        for (const Call& c : calls_)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    void clear() { calls_.clear(); }

private:
    Call& record(Kind kind, const Transform& world) {
        calls_.emplace_back();
        calls_.back().kind = kind;
        calls_.back().world = world;
        return calls_.back();
    }
    std::vector<Call> calls_;
    std::optional<Rect> visible_;
};

} // namespace pel::test
