#pragma once
// A small RGBA raster for the asset generator: anti-aliased filled polygons and the shapes built on
// them. Coordinates are pixels with y pointing down, as in the written PNG.

#include <cstdint>
#include <vector>

namespace art {

struct RGBA {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Colour helpers: `shade` scales brightness (0.5 darker, 1.5 lighter), `mix` blends towards `o`.
RGBA shade(RGBA c, float f);
RGBA mix(RGBA c, RGBA o, float t);
RGBA withAlpha(RGBA c, uint8_t a);

struct P {
    float x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<uint8_t>& pixels() const { return px_; } // RGBA, row by row, straight alpha
    RGBA at(int x, int y) const;

    // Even-odd fill with 4x vertical supersampling and exact horizontal coverage.
    void poly(const std::vector<P>& points, RGBA c);
    void rect(float x, float y, float w, float h, RGBA c);
    void roundRect(float x, float y, float w, float h, float r, RGBA c);
    void ellipse(float cx, float cy, float rx, float ry, RGBA c);
    void circle(float cx, float cy, float r, RGBA c) { ellipse(cx, cy, r, r, c); }
    // A stroke of `width` with round ends.
    void line(P a, P b, float width, RGBA c);
    void polyline(const std::vector<P>& points, float width, RGBA c, bool closed = false);
    // An arc of an ellipse from angle a0 to a1 (radians, 0 = right, growing clockwise on screen).
    void arc(float cx, float cy, float rx, float ry, float a0, float a1, float width, RGBA c);
    // Points of an ellipse or a rounded rectangle, for outlines.
    static std::vector<P> ellipsePoints(float cx, float cy, float rx, float ry, int segments = 40);
    static std::vector<P> roundRectPoints(float x, float y, float w, float h, float r);

    // Copies another canvas over this one at (x, y), alpha-blended.
    void blit(const Canvas& src, int x, int y);

private:
    void blend(int x, int y, RGBA c, float coverage);

    int w_, h_;
    std::vector<uint8_t> px_;
};

} // namespace art
