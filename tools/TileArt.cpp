// The town's tile set (tree, floor, street, bush), the grass behind the map, and the share picture.

#include "Art.h"

#include <cmath>
#include <numbers>

namespace art {

namespace {

const RGBA kGrass{118, 178, 84, 255};

// The ground diamond of a 128 x 128 cell, grown by half a pixel so neighbours meet without seams.
std::vector<P> diamond(float ox) {
    return {{ox + 64, 63.5f}, {ox + 128.5f, 96}, {ox + 64, 128.5f}, {ox - 0.5f, 96}};
}

void grassDiamond(Canvas& c, float ox, uint32_t seed) {
    c.poly(diamond(ox), kGrass);
    Noise n(seed);
    for (int i = 0; i < 40; ++i) { // tufts inside the diamond
        float u = n.unit() - 0.5f, v = n.unit() - 0.5f;
        float x = ox + 64 + (u - v) * 60, y = 96 + (u + v) * 30;
        c.line({x, y}, {x - 1.5f, y - 4}, 1.2f, shade(kGrass, 0.8f));
    }
}

void tree(Canvas& c, float ox) {
    grassDiamond(c, ox, 11);
    c.ellipse(ox + 64, 100, 30, 12, {0, 0, 0, 50});
    c.line({ox + 64, 100}, {ox + 64, 60}, 9, {110, 72, 42, 255});
    const struct { float x, y, r; } blobs[] = {{-18, 54, 20}, {18, 54, 20}, {0, 40, 24}, {-8, 22, 16}, {10, 24, 16}};
    for (const auto& b : blobs) c.circle(ox + 64 + b.x, b.y + 2, b.r + 1.5f, {40, 90, 40, 255});
    for (const auto& b : blobs) c.circle(ox + 64 + b.x, b.y, b.r, {66, 140, 60, 255});
    for (const auto& b : blobs) c.circle(ox + 64 + b.x - b.r * 0.3f, b.y - b.r * 0.3f, b.r * 0.45f, {96, 172, 80, 255});
}

void floor(Canvas& c, float ox) {
    c.poly(diamond(ox), {206, 156, 98, 255});
    // planks along the x axis (down-right)
    for (int i = 1; i < 6; ++i) {
        float v = -0.5f + i / 6.0f;
        P a{ox + 64 + (-0.5f - v) * 64, 96 + (-0.5f + v) * 32}, b{ox + 64 + (0.5f - v) * 64, 96 + (0.5f + v) * 32};
        c.line(a, b, 1.2f, {168, 118, 70, 255});
    }
    c.polyline(diamond(ox), 1, {150, 104, 60, 255}, true);
}

void street(Canvas& c, float ox) {
    c.poly(diamond(ox), {176, 174, 168, 255});
    for (int i = 1; i < 4; ++i) {
        float t = -0.5f + i / 4.0f;
        c.line({ox + 64 + (-0.5f - t) * 64, 96 + (-0.5f + t) * 32}, {ox + 64 + (0.5f - t) * 64, 96 + (0.5f + t) * 32}, 1.2f, {146, 144, 140, 255});
        c.line({ox + 64 + (t + 0.5f) * 64, 96 + (t - 0.5f) * 32}, {ox + 64 + (t - 0.5f) * 64, 96 + (t + 0.5f) * 32}, 1.2f, {146, 144, 140, 255});
    }
}

void bush(Canvas& c, float ox) {
    grassDiamond(c, ox, 23);
    c.ellipse(ox + 64, 102, 28, 10, {0, 0, 0, 45});
    for (float dx : {-14.0f, 14.0f, 0.0f}) c.circle(ox + 64 + dx, dx == 0 ? 84.0f : 92.0f, 15.5f, {40, 96, 44, 255});
    for (float dx : {-14.0f, 14.0f, 0.0f}) c.circle(ox + 64 + dx, dx == 0 ? 82.0f : 90.0f, 14, {78, 150, 66, 255});
    for (float dx : {-10.0f, 16.0f, 3.0f}) c.circle(ox + 64 + dx, 84 + (dx > 0 ? 2.0f : 0.0f), 2.5f, {236, 90, 110, 255});
}

// A little restaurant under a sun, on a square of 512 × `scale` pixels.
void drawRestaurant(Canvas& c, float scale) {
    auto at = [scale](float v) { return v * scale; };
    c.rect(0, 0, at(512), at(512), {140, 200, 240, 255});
    c.rect(0, at(330), at(512), at(182), kGrass);
    c.circle(at(410), at(100), at(50), {255, 214, 80, 255});
    c.rect(at(140), at(220), at(232), at(150), {238, 224, 196, 255});
    c.poly({{at(110), at(230)}, {at(256), at(130)}, {at(402), at(230)}}, {196, 52, 44, 255});
    c.rect(at(226), at(290), at(60), at(80), {130, 84, 52, 255});
    c.circle(at(180), at(280), at(18), {226, 40, 40, 255});
    c.circle(at(332), at(280), at(18), {226, 40, 40, 255});
}

} // namespace

bool writeTiles(const std::string& folder) {
    Canvas tiles(512, 128);
    tree(tiles, 0);
    floor(tiles, 128);
    street(tiles, 256);
    bush(tiles, 384);
    if (!savePng(tiles, folder + "/tiles.png", PngPacking::Stored)) return false;

    // Seamless grass: every speck is drawn at its place and wrapped around the edges. The picture is
    // large, so the town's ground takes few copies of it when the whole restaurant is in view.
    constexpr int kGrassSide = 256;
    constexpr float side = kGrassSide;
    Canvas grass(kGrassSide, kGrassSide);
    grass.rect(0, 0, side, side, kGrass);
    Noise n(7);
    for (int i = 0; i < 70 * 16; ++i) { // 70 specks to every 64 x 64 pixels
        float x = n.unit() * side, y = n.unit() * side;
        RGBA col = i % 3 ? shade(kGrass, 0.86f) : shade(kGrass, 1.12f);
        for (float dx : {-side, 0.0f, side})
            for (float dy : {-side, 0.0f, side}) grass.line({x + dx, y + dy}, {x + dx - 1.5f, y + dy - 4}, 1.3f, col);
    }
    if (!savePng(grass, folder + "/bg_tile.png", PngPacking::Stored)) return false;

    // The share picture, and the web page's icons: a little restaurant under a sun.
    Canvas promote(512, 512);
    drawRestaurant(promote, 1);
    for (const char* lang : {"zh", "en"})
        if (!savePng(promote, folder + "/" + lang + "/promote.png", PngPacking::Small)) return false;
    for (int side : {192, 512}) {
        Canvas icon(side, side);
        drawRestaurant(icon, side / 512.0f);
        if (!savePng(icon, folder + "/web/icon-" + std::to_string(side) + ".png", PngPacking::Small)) return false;
    }
    return true;
}

} // namespace art
