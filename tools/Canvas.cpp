/*
 * Shapes are drawn by turning them into polygons and painting those into a row-by-row RGBA byte
 * buffer. Rectangles, rounded rectangles, ellipses, lines, polylines and arcs all end up in poly,
 * which sums how much of each pixel in a row is covered and passes that to blend. After
 * construction blend is the one place that writes pixels, and it also does the clipping; blit
 * reads the source through at and writes through blend too. Each call paints over what is there,
 * so the order of calls is the order of the layers.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {
// Clamping comes before the rounding 0.5, so the largest value is 255.5, which truncates to 255
// and cannot wrap round to 0.
uint8_t clamp8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }
} // namespace

// Above 1 the excess is the share of the way to white: 200 at f = 1.25 gives 200 + 55 * 0.25 =
// 213.75, stored as 214. At f = 2 the colour is white.
RGBA shade(RGBA c, float f) {
    if (f <= 1) return {clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f), c.a};
    float t = f - 1; // lighter: towards white
    return {clamp8(c.r + (255 - c.r) * t), clamp8(c.g + (255 - c.g) * t), clamp8(c.b + (255 - c.b) * t), c.a};
}

RGBA mix(RGBA c, RGBA o, float t) {
    return {clamp8(c.r + (o.r - c.r) * t), clamp8(c.g + (o.g - c.g) * t), clamp8(c.b + (o.b - c.b) * t),
            clamp8(c.a + (o.a - c.a) * t)};
}

RGBA withAlpha(RGBA c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// The zero fill makes a new canvas fully transparent. The size is multiplied as int before the
// cast, so width * height * 4 has to fit in an int.
Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width * height * 4), 0) {}

RGBA Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const uint8_t* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

// Source-over for straight alpha: the channels are weighted by alpha and then divided by the
// resulting alpha. Opaque red at half coverage on an empty pixel gives sa = oa = 0.5, so red stays
// 255 and only alpha drops, to 128.
void Canvas::blend(int x, int y, RGBA c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
    uint8_t* p = &px_[static_cast<size_t>((y * w_ + x) * 4)];
    float sa = c.a / 255.0f * std::min(coverage, 1.0f);
    float da = p[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    // Nothing visible in either layer; going on would divide by zero.
    if (oa <= 0) return;
    auto ch = [&](uint8_t s, uint8_t d) { return clamp8((s * sa + d * da * (1 - sa)) / oa); };
    p[0] = ch(c.r, p[0]);
    p[1] = ch(c.g, p[1]);
    p[2] = ch(c.b, p[2]);
    p[3] = clamp8(oa * 255);
}

void Canvas::poly(const std::vector<P>& pts, RGBA c) {
    if (pts.size() < 3) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (const P& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(maxY)));
    constexpr int kSub = 4;
    std::vector<float> coverage(static_cast<size_t>(w_ + 2));
    std::vector<float> xs;
    for (int y = y0; y <= y1; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < kSub; ++s) {
            // The four sample lines lie at 0.125, 0.375, 0.625 and 0.875 of the pixel row.
            float sy = y + (s + 0.5f) / kSub;
            xs.clear();
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const P& a = pts[i];
                const P& b = pts[j];
                // Counting y <= sy on one side only makes a vertex exactly on the sample line
                // yield consistent crossings, so they stay paired. Horizontal edges fail the test,
                // which also keeps b.y - a.y from being zero.
                if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                float xa = std::max(0.0f, xs[k]), xb = std::min(static_cast<float>(w_), xs[k + 1]);
                if (xb <= xa) continue;
                any = true;
                int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                if (ia == ib) {
                    coverage[static_cast<size_t>(ia)] += (xb - xa) / kSub;
                    continue;
                }
                // A span from 1.25 to 3.5 adds 0.75 / 4 to pixel 1, 1 / 4 to pixel 2 and 0.5 / 4
                // to pixel 3.
                coverage[static_cast<size_t>(ia)] += (ia + 1 - xa) / kSub;
                for (int x = ia + 1; x < ib; ++x) coverage[static_cast<size_t>(x)] += 1.0f / kSub;
                if (ib < w_) coverage[static_cast<size_t>(ib)] += (xb - ib) / kSub;
            }
        }
        if (!any) continue;
        for (int x = 0; x < w_; ++x) blend(x, y, c, coverage[static_cast<size_t>(x)]);
    }
}

void Canvas::rect(float x, float y, float w, float h, RGBA c) { poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c); }

std::vector<P> Canvas::roundRectPoints(float x, float y, float w, float h, float r) {
    // Limiting the radius to half the shorter side keeps the corner arcs from crossing; a larger
    // request gives a pill shape.
    r = std::min({r, w / 2, h / 2});
    std::vector<P> out;
    // Each row holds a corner's centre and its start angle in units of pi. The corners run
    // clockwise on screen from the top right, so the joined arcs form one outline.
    const float corners[4][3] = {{x + w - r, y + r, -0.5f}, {x + w - r, y + h - r, 0.0f}, {x + r, y + h - r, 0.5f},
                                 {x + r, y + r, 1.0f}};
    for (const auto& cr : corners) {
        for (int i = 0; i <= 8; ++i) {
            float a = (cr[2] + i / 16.0f) * std::numbers::pi_v<float>;
            out.push_back({cr[0] + r * std::cos(a), cr[1] + r * std::sin(a)});
        }
    }
    return out;
}

void Canvas::roundRect(float x, float y, float w, float h, float r, RGBA c) { poly(roundRectPoints(x, y, w, h, r), c); }

std::vector<P> Canvas::ellipsePoints(float cx, float cy, float rx, float ry, int segments) {
    std::vector<P> out;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * i / segments;
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return out;
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, RGBA c) {
    // Larger ellipses get more segments: a radius of 47 uses 94, small ones at least 16.
    poly(ellipsePoints(cx, cy, rx, ry, std::max(16, static_cast<int>(std::max(rx, ry) * 2))), c);
}

void Canvas::line(P a, P b, float width, RGBA c) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    float hw = width / 2;
    // A zero-length line has no direction to build the quad from, so only the end circles can
    // show, and those need a width of 2 or more.
    if (len > 0) {
        float nx = -dy / len * hw, ny = dx / len * hw;
        poly({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
    }
    if (width >= 2) {
        circle(a.x, a.y, hw, c);
        circle(b.x, b.y, hw, c);
    }
}

void Canvas::polyline(const std::vector<P>& points, float width, RGBA c, bool closed) {
    for (size_t i = 0; i + 1 < points.size(); ++i) line(points[i], points[i + 1], width, c);
    if (closed && points.size() > 2) line(points.back(), points.front(), width, c);
}

void Canvas::arc(float cx, float cy, float rx, float ry, float a0, float a1, float width, RGBA c) {
    std::vector<P> pts;
    const int n = 16;
    for (int i = 0; i <= n; ++i) {
        // The sweep is cut into 16 chords whatever its size, with both end angles included.
        float a = a0 + (a1 - a0) * i / n;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    polyline(pts, width, c);
}

void Canvas::blit(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx) {
            RGBA c = src.at(sx, sy);
            if (c.a) blend(x + sx, y + sy, c, 1.0f);
        }
}

} // namespace art
