// The scene sheet: furniture in front and back views, the wall, dishes raw and cooked, emoji.
// Furniture pictures stand with their bottom corner on the tile's bottom corner and face down-left.

#include "Art.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const RGBA kInk{50, 36, 32, 255};
const RGBA kWhite{250, 250, 250, 255};

// Builds the picture names used for furniture, wall and dishes: 13001 with suffix "T" becomes
// "13001T.png". The emoji names are put together in drawSceneObjects and carry no ".png".
std::string frameName(int id, const char* suffix = "") { return std::to_string(id) + suffix + ".png"; }

// Paints a translucent square of half-width r on the floor. The furniture painters call it before
// anything else, so legs and bodies cover it and only the margin stays visible.
void shadowUnder(Canvas& c, const Iso& iso, float r) {
    c.poly({iso.at(-r, -r, 0), iso.at(r, -r, 0), iso.at(r, r, 0), iso.at(-r, r, 0)}, {0, 0, 0, 50});
}

// An iso quad at height h.
std::vector<P> topQuad(const Iso& iso, float u0, float u1, float v0, float v1, float h) {
    // The corners go round the rectangle in order. Swapping two of them would make the outline
    // cross itself.
    return {iso.at(u0, v0, h), iso.at(u1, v0, h), iso.at(u1, v1, h), iso.at(u0, v1, h)};
}

// ---- furniture ----

void table(Canvas& c, const Iso& iso, int variant) {
    static const RGBA woods[] = {{196, 136, 78, 255}, {120, 72, 46, 255}, {196, 52, 44, 255}};
    RGBA wood = woods[variant % 3];
    shadowUnder(c, iso, 0.4f);
    // h is the height of the top, r the half-width between the legs' outer sides, leg half a leg's
    // thickness. Leg centres sit at r - leg = 0.33, so a leg spans 0.28 to 0.38 and its outer side
    // is flush with r.
    const float h = 38, r = 0.38f, leg = 0.05f;
    // Both loops go from low to high u and v, which is from far to near, because isoBox shows the
    // faces at u1 and v1. The nearest leg therefore lands over the others. Legs stop at h - 5,
    // where the slab of the square tops begins.
    for (float u : {-r + leg, r - leg})
        for (float v : {-r + leg, r - leg}) isoBox(c, iso, u - leg, u + leg, v - leg, v + leg, 0, h - 5, boxColors(shade(wood, 0.8f)));
    if (variant % 3 == 2) { // round red table
        P centre = iso.at(0, 0, h);
        // The dark ellipse sits 4 pixels lower, so a crescent of it shows under the top as the
        // rim's thickness. The ink ellipse is 1.5 pixels larger than the wood one and leaves a
        // thin outline. The order must stay from lowest and largest to smallest.
        c.ellipse(centre.x, centre.y + 4, 50, 25, shade(wood, 0.65f));
        c.ellipse(centre.x, centre.y, 50, 25, kInk);
        c.ellipse(centre.x, centre.y, 48.5f, 23.5f, wood);
        c.ellipse(centre.x, centre.y, 36, 17, shade(wood, 1.15f));
        return;
    }
    // The slab overhangs the legs by 0.04 on each side and fills the heights from 33 to 38.
    isoBox(c, iso, -r - 0.04f, r + 0.04f, -r - 0.04f, r + 0.04f, h - 5, h, boxColors(wood));
    if (variant % 3 == 1) // a white runner across the lacquered top
        c.poly(topQuad(iso, -0.1f, 0.1f, -r, r, h), {244, 240, 226, 255});
}

void seat(Canvas& c, const Iso& iso, int variant) {
    static const RGBA woods[] = {{204, 150, 90, 255}, {140, 86, 50, 255}, {190, 48, 48, 255}};
    RGBA wood = woods[variant % 3];
    shadowUnder(c, iso, 0.26f);
    const float h = 22, r = 0.22f, leg = 0.035f;
    // Only variant 0 of each three is a plain stool; the other two get a backrest.
    bool backrest = variant % 3 != 0;
    if (backrest) // behind the seat: towards up-right (the back of a chair facing down-left)
        isoBox(c, iso, -r, r, -r - 0.02f, -r + 0.05f, h, h + 30, boxColors(shade(wood, 0.9f)));
    // The backrest is already down at this point and the seat slab comes last, so nearer parts
    // cover farther ones. Moving the backrest after the slab would paint it over the seat.
    for (float u : {-r + leg, r - leg})
        for (float v : {-r + leg, r - leg}) isoBox(c, iso, u - leg, u + leg, v - leg, v + leg, 0, h - 4, boxColors(shade(wood, 0.75f)));
    isoBox(c, iso, -r, r, -r, r, h - 4, h, boxColors(wood));
    if (variant % 3 == 2) c.poly(topQuad(iso, -r + 0.04f, r - 0.04f, -r + 0.04f, r - 0.04f, h), {236, 196, 70, 255}); // cushion
}

// Both views use the same body and the same visible faces, at v = r and u = r. backView changes
// which end the hood stands at, when it is drawn, and what is painted on the v = r face.
void stove(Canvas& c, const Iso& iso, int variant, bool backView) {
    static const RGBA bodies[] = {{170, 84, 60, 255}, {150, 156, 166, 255}, {196, 44, 52, 255}};
    RGBA body = bodies[variant % 3];
    const float r = 0.42f, h = 46;
    shadowUnder(c, iso, 0.46f);
    // v0 and v1 give the hood's depth range, so one lambda serves the far and the near position.
    // The chimney starts at h + 34, the hood's top, and is drawn after it. It ends at h + 58 =
    // 104, which is why furniture() gives stoves the tallest canvas.
    auto hood = [&](float v0, float v1) {
        isoBox(c, iso, -r, r, v0, v1, h, h + 34, boxColors(shade(body, 0.85f)));
        isoBox(c, iso, -0.1f, 0.1f, v0 + 0.01f, v1 - 0.01f, h + 34, h + 58, boxColors({110, 110, 116, 255})); // chimney
    };
    // In the front view the hood is at the far edge and must precede the body and cooking top,
    // which then cover its foot. In the back view it is at the near edge and waits until the top
    // and wok are painted.
    if (!backView) hood(-r, -r + 0.1f); // the hood stands at the back of the stove
    // The dark plate that follows starts at v = -0.28 in the front view, clear of the hood that
    // ends at -0.32. From behind that edge is free, so it starts at -0.37.
    isoBox(c, iso, -r, r, -r, r, 0, h, boxColors(body));
    // the cooking top: a dark plate with two burners
    c.poly(topQuad(iso, -r + 0.05f, r - 0.05f, -r + (backView ? 0.05f : 0.14f), r - 0.05f, h), {58, 56, 60, 255});
    // Each burner is three ellipses around one centre, dark ring, orange, then yellow, painted
    // from the largest to the smallest so that each leaves a ring of the one before.
    for (float u : {-0.2f, 0.2f}) {
        P b = iso.at(u, 0.1f, h);
        c.ellipse(b.x, b.y, 15, 7.5f, {30, 30, 34, 255});
        c.ellipse(b.x, b.y, 11, 5.5f, {240, 110, 30, 255});
        c.ellipse(b.x, b.y, 6, 3, {255, 220, 80, 255});
    }
    // The wok uses the coordinates of the burner at u = -0.2, raised by 2, and has to follow the
    // burner loop to cover it. Its lower dark ellipse gives the bowl some depth.
    P wok = iso.at(-0.2f, 0.1f, h + 2);
    c.ellipse(wok.x, wok.y + 3, 16, 7, {24, 24, 28, 255});
    c.ellipse(wok.x, wok.y, 14, 6, {70, 70, 78, 255});
    c.line({wok.x + 12, wok.y}, {wok.x + 26, wok.y - 6}, 3, {60, 40, 30, 255});
    if (backView) {
        hood(r - 0.1f, r); // seen from behind, the hood hides part of the top
        // plain back panel with rivets
        for (float u : {-0.3f, 0.0f, 0.3f}) {
            P a = iso.at(u, r, 10), b = iso.at(u, r, 36);
            c.line(a, b, 1.5f, shade(body, 0.6f));
        }
        // The oven door below lies on the same v = r face as these lines, so the back view has to
        // leave before it.
        return;
    }
    // front: the oven door and its handle on the face looking down-left
    std::vector<P> door = {iso.at(-0.3f, r, 8), iso.at(0.3f, r, 8), iso.at(0.3f, r, 32), iso.at(-0.3f, r, 32)};
    c.poly(door, {40, 36, 38, 255});
    // The glass is inset from the door by 0.06 at the sides, 4 at the bottom and 6 at the top,
    // leaving a dark frame. It must follow the door.
    std::vector<P> glass = {iso.at(-0.24f, r, 12), iso.at(0.24f, r, 12), iso.at(0.24f, r, 26), iso.at(-0.24f, r, 26)};
    c.poly(glass, {255, 150, 50, 255});
    c.line(iso.at(-0.2f, r, 36), iso.at(0.2f, r, 36), 3, {230, 210, 120, 255});
}

// Works like stove: one body for both views, with backView choosing what goes on the v = rv face.
// It has two woods instead of three, so variant 2 takes the first one again.
void counter(Canvas& c, const Iso& iso, int variant, bool backView) {
    static const RGBA woods[] = {{176, 110, 60, 255}, {110, 62, 40, 255}};
    RGBA wood = woods[variant % 2];
    // The counter is longer along u than along v. The body ends at h - 6 and the lighter worktop
    // fills the last 6 units, overhanging by 0.03.
    const float ru = 0.45f, rv = 0.3f, h = 44;
    shadowUnder(c, iso, 0.47f);
    isoBox(c, iso, -ru, ru, -rv, rv, 0, h - 6, boxColors(wood));
    isoBox(c, iso, -ru - 0.03f, ru + 0.03f, -rv - 0.03f, rv + 0.03f, h - 6, h, boxColors(shade(wood, 1.25f)));
    if (backView) { // the cashier's side: drawers
        // u is a drawer's left edge and each drawer is 0.28 wide, so they cover -0.25 to 0.03 and
        // 0.1 to 0.38. The knob takes the middle of that width and the middle height between 16
        // and 30, which is 23.
        for (float u : {-0.25f, 0.1f}) {
            std::vector<P> d = {iso.at(u, rv, 16), iso.at(u + 0.28f, rv, 16), iso.at(u + 0.28f, rv, 30), iso.at(u, rv, 30)};
            c.poly(d, shade(wood, 0.7f));
            P k = iso.at(u + 0.14f, rv, 23);
            c.circle(k.x, k.y, 2, {230, 200, 90, 255});
        }
    } else { // the customers' side: a red panel with a gold coin sign
        std::vector<P> panel = {iso.at(-0.38f, rv, 6), iso.at(0.38f, rv, 6), iso.at(0.38f, rv, 32), iso.at(-0.38f, rv, 32)};
        c.poly(panel, {190, 40, 40, 255});
        // Height 19 is the middle of the panel's 6 to 32. The square is 5 wide and starts 2.5
        // before the centre, so it sits in the middle of the coin, and its panel red makes it look
        // like a hole.
        P m = iso.at(0, rv, 19);
        c.circle(m.x, m.y, 8, {250, 200, 50, 255});
        c.rect(m.x - 2.5f, m.y - 2.5f, 5, 5, {190, 40, 40, 255});
    }
    // the cash register on top, its screen towards the customers
    isoBox(c, iso, -0.15f, 0.15f, -0.12f, 0.12f, h, h + 14, boxColors({70, 74, 86, 255}));
    // Both shapes lie in the plane of the register's near face, v = 0.12. From behind, a grey
    // rectangle lies on the box itself, heights 48 to 56. From the front, a green display stands
    // on top of it, 58 to 68.
    std::vector<P> screen = backView ? std::vector<P>{iso.at(-0.12f, 0.12f, h + 4), iso.at(0.12f, 0.12f, h + 4), iso.at(0.12f, 0.12f, h + 12), iso.at(-0.12f, 0.12f, h + 12)}
                                     : std::vector<P>{iso.at(-0.1f, 0.12f, h + 14), iso.at(0.1f, 0.12f, h + 14), iso.at(0.1f, 0.12f, h + 24), iso.at(-0.1f, 0.12f, h + 24)};
    c.poly(screen, backView ? RGBA{200, 200, 210, 255} : RGBA{120, 230, 140, 255});
}

// An upright round vessel seen a little from above: its body, shoulder and mouth.
void vessel(Canvas& c, float x, float y, float rx, float height, RGBA glaze) {
    c.ellipse(x, y - height * 0.45f, rx + 1, height * 0.5f + 1, kInk);
    c.ellipse(x, y - height * 0.45f, rx, height * 0.5f, glaze);
    c.ellipse(x - rx * 0.35f, y - height * 0.6f, rx * 0.22f, height * 0.18f, shade(glaze, 1.45f)); // the glaze's shine
}

// One decoration per catalogue entry, by the last two digits of its picture id, drawn as its name says.
void decoration(Canvas& c, const Iso& iso, int resId) {
    // The seed comes from the id alone, so a piece's tints do not depend on which other pieces are
    // drawn or in what order.
    Noise n(static_cast<uint32_t>(resId) * 2246822519u);
    P base = iso.at(0, 0, 0);
    shadowUnder(c, iso, 0.25f);
    // furniture() sends every type other than 1 to 4 here. Endings without a case of their own,
    // such as 02 or 10, become the flowering plant.
    switch (resId % 100) {
    case 1: { // a red lantern on a stand
        c.line({base.x, base.y}, {base.x, base.y - 80}, 3, {90, 60, 40, 255});
        c.line({base.x, base.y - 80}, {base.x + 16, base.y - 80}, 3, {90, 60, 40, 255});
        c.ellipse(base.x + 16, base.y - 62, 13, 15, kInk);
        c.ellipse(base.x + 16, base.y - 62, 12, 14, {226, 40, 40, 255});
        // The lantern hangs from the arm's end at base.x + 16. Both gold bands are 12 wide and
        // start at base.x + 10, which centres them on that line, at the upper and lower ends of
        // the paper body.
        c.rect(base.x + 10, base.y - 78, 12, 3, {240, 190, 60, 255});
        c.rect(base.x + 10, base.y - 48, 12, 3, {240, 190, 60, 255});
        c.line({base.x + 16, base.y - 46}, {base.x + 16, base.y - 36}, 2, {240, 190, 60, 255}); // tassel
        break;
    }
    case 3: { // a big glazed water jar, full to the brim
        const RGBA glaze{96, 62, 44, 255};
        vessel(c, base.x, base.y, 30, 54, glaze);
        // The mouth is nested ellipses from large to small: ink, glazed rim, water, glint. Each
        // leaves a ring of the one under it.
        c.ellipse(base.x, base.y - 52, 25, 9, kInk);
        c.ellipse(base.x, base.y - 52, 24, 8, shade(glaze, 1.3f));
        c.ellipse(base.x, base.y - 51, 20, 6, {70, 140, 200, 255});
        c.ellipse(base.x + 5, base.y - 52, 7, 2, {170, 215, 245, 255});
        // Angles from 0 to pi give the lower half of the ellipse, the part that faces the viewer
        // on a round body.
        c.arc(base.x, base.y - 30, 28, 10, 0, kPi, 2, shade(glaze, 0.7f)); // a band round the belly
        break;
    }
    case 4: { // sacks of rice, tied at the neck, one stamped with a red seal
        const RGBA burlap{222, 200, 150, 255};
        // Every offset is multiplied by s from the point (x, y) at the foot, so sacks of different
        // size stay in proportion. The cord covers the joint between body and neck.
        auto sack = [&](float x, float y, float s) {
            c.ellipse(x, y - 20 * s, 19 * s + 1, 21 * s + 1, kInk);
            c.ellipse(x, y - 20 * s, 19 * s, 21 * s, burlap);
            c.poly({{x - 7 * s, y - 38 * s}, {x + 7 * s, y - 38 * s}, {x + 10 * s, y - 52 * s}, {x - 10 * s, y - 52 * s}}, shade(burlap, 0.9f));
            c.line({x - 8 * s, y - 40 * s}, {x + 8 * s, y - 40 * s}, 3, {150, 100, 60, 255}); // the cord
            for (int i = -1; i <= 1; ++i) c.line({x + i * 8 * s, y - 6 * s}, {x + i * 6 * s, y - 34 * s}, 1, shade(burlap, 0.8f));
        };
        sack(base.x - 18, base.y - 2, 0.9f);
        sack(base.x + 16, base.y + 2, 1.0f);
        // The seal belongs to the second sack, whose middle is base.x + 16: 9 + 14 / 2 = 16. The
        // inner square is inset by 3 and painted in burlap, so a red frame 3 pixels wide remains.
        // Moving that sack means moving the seal too.
        c.rect(base.x + 9, base.y - 26, 14, 14, {200, 40, 40, 255});
        c.rect(base.x + 12, base.y - 23, 8, 8, burlap);
        break;
    }
    case 5: { // wine jars with red cloth over their mouths
        // The cloth starts at y - 40 * s, the same height that is passed to vessel, so it covers
        // the top of the jar. The string and label follow because they lie on the cloth and the
        // body.
        auto jar = [&](float x, float y, float s) {
            vessel(c, x, y, 17 * s, 40 * s, {120, 70, 40, 255});
            c.ellipse(x, y - 40 * s, 12 * s, 6 * s, {200, 40, 40, 255}); // the cloth cap
            c.poly({{x - 12 * s, y - 40 * s}, {x + 12 * s, y - 40 * s}, {x + 9 * s, y - 32 * s}, {x - 9 * s, y - 32 * s}}, {180, 34, 34, 255});
            c.line({x - 10 * s, y - 34 * s}, {x + 10 * s, y - 34 * s}, 2, {230, 190, 80, 255}); // the string
            c.poly({{x, y - 26 * s}, {x + 7 * s, y - 19 * s}, {x, y - 12 * s}, {x - 7 * s, y - 19 * s}}, {226, 50, 40, 255}); // the label
        };
        // The smaller jar stands higher in the picture, thus farther away, and is drawn first.
        jar(base.x - 16, base.y - 4, 0.9f);
        jar(base.x + 14, base.y + 3, 1.0f);
        break;
    }
    case 6: { // woven bamboo baskets, one on another
        const RGBA straw{214, 176, 96, 255};
        auto basket = [&](float x, float y, float rx, float h) {
            c.ellipse(x, y, rx, rx * 0.45f, shade(straw, 0.7f));
            c.rect(x - rx, y - h, 2 * rx, h, straw);
            c.ellipse(x, y, rx, rx * 0.45f, straw);
            // Weave lines start 7 below the rim and repeat every 7 until the foot. A height of 26
            // gives rows at y - 19, y - 12 and y - 5; a height of 18 gives only two.
            for (float row = y - h + 7; row < y; row += 7) c.arc(x, row, rx, rx * 0.45f, 0, kPi, 1.5f, shade(straw, 0.72f));
            // The uprights end lower in the middle than at the sides, to follow the curved foot.
            // With rx = 20 they reach 8 below y in the middle, then 5.6 and 3.2 towards the edges.
            for (int i = -2; i <= 2; ++i) c.line({x + i * rx * 0.38f, y - h + 2}, {x + i * rx * 0.38f, y + rx * 0.4f * (1 - std::abs(i) * 0.3f)}, 1.2f, shade(straw, 0.8f));
            // The rim and the dark inside come last, to cover the upper ends of the side and its
            // weave.
            c.ellipse(x, y - h, rx + 1.5f, rx * 0.45f + 1.5f, shade(straw, 0.6f));
            c.ellipse(x, y - h, rx - 2, rx * 0.45f - 2, {96, 70, 36, 255}); // the inside
        };
        basket(base.x - 12, base.y + 2, 20, 26);
        basket(base.x + 18, base.y - 2, 16, 22);
        // This basket stands on the first one, whose rim is at base.y + 2 - 26 = base.y - 24, so
        // it has to be drawn after it.
        basket(base.x - 10, base.y - 26, 15, 18);
        break;
    }
    case 7: { // a folding screen
        for (int i = 0; i < 3; ++i) {
            // Three panels of 0.2 fill u from -0.3 to 0.3 in the plane v = 0. The outline goes
            // down before the fill, which then covers the inner half of the stroke.
            float u0 = -0.3f + i * 0.2f;
            std::vector<P> panel = {iso.at(u0, 0, 0), iso.at(u0 + 0.2f, 0, 0), iso.at(u0 + 0.2f, 0, 70), iso.at(u0, 0, 70)};
            c.polyline(panel, 3, {120, 40, 30, 255}, true);
            c.poly(panel, i == 1 ? RGBA{246, 236, 210, 255} : RGBA{236, 222, 190, 255});
        }
        P m = iso.at(0, 0, 40);
        c.circle(m.x, m.y, 8, {200, 60, 60, 255});
        break;
    }
    case 8: { // a bonsai: a bent little pine in a shallow tray
        isoBox(c, iso, -0.22f, 0.22f, -0.14f, 0.14f, 0, 10, boxColors({70, 110, 170, 255}));
        c.poly(topQuad(iso, -0.2f, 0.2f, -0.12f, 0.12f, 10), {110, 84, 60, 255});
        const RGBA bark{110, 76, 50, 255};
        // Each trunk piece begins where the last one ended and is thinner, 6, 5, then 4. The side
        // branch leaves from the first bend.
        c.line({base.x, base.y - 10}, {base.x - 10, base.y - 26}, 6, bark);
        c.line({base.x - 10, base.y - 26}, {base.x + 6, base.y - 42}, 5, bark);
        c.line({base.x + 6, base.y - 42}, {base.x - 4, base.y - 58}, 4, bark);
        c.line({base.x - 10, base.y - 26}, {base.x - 26, base.y - 32}, 3, bark);
        // The needle pads sit 4 pixels above the branch end, the second bend and the trunk's tip.
        // They follow the wood to hide its ends, and each takes its own slightly different green.
        for (P pad : {P{base.x - 26, base.y - 36}, P{base.x + 12, base.y - 46}, P{base.x - 4, base.y - 62}}) {
            c.ellipse(pad.x, pad.y + 2, 17, 8, {40, 100, 52, 255});
            c.ellipse(pad.x, pad.y, 15, 7, rgb(60 + n.range(0, 20), 140 + n.range(0, 20), 70));
        }
        break;
    }
    case 9: { // a white lucky cat on a red cushion, one paw raised to beckon
        const RGBA fur{250, 248, 242, 255}, red{210, 40, 40, 255};
        c.ellipse(base.x, base.y - 4, 26, 10, shade(red, 0.8f));
        c.ellipse(base.x, base.y - 7, 25, 9, red);
        c.ellipse(base.x, base.y - 30, 19, 22, kInk);
        c.ellipse(base.x, base.y - 30, 18, 21, fur);
        // The ears come before the head so that its circle hides their bases. Their tips are about
        // 23 pixels from the head's centre, outside its radius of 18, and stay visible.
        c.poly({{base.x - 18, base.y - 62}, {base.x - 14, base.y - 78}, {base.x - 5, base.y - 66}}, kInk); // ears
        c.poly({{base.x + 18, base.y - 62}, {base.x + 14, base.y - 78}, {base.x + 5, base.y - 66}}, kInk);
        c.poly({{base.x - 16, base.y - 63}, {base.x - 14, base.y - 74}, {base.x - 8, base.y - 66}}, {240, 150, 160, 255});
        c.poly({{base.x + 16, base.y - 63}, {base.x + 14, base.y - 74}, {base.x + 8, base.y - 66}}, {240, 150, 160, 255});
        c.circle(base.x, base.y - 60, 18, kInk);
        c.circle(base.x, base.y - 60, 17, fur);
        c.arc(base.x - 7, base.y - 62, 4, 3, kPi, 2 * kPi, 2, kInk); // closed, smiling eyes
        c.arc(base.x + 7, base.y - 62, 4, 3, kPi, 2 * kPi, 2, kInk);
        c.circle(base.x, base.y - 56, 1.8f, {230, 110, 120, 255});
        c.line({base.x - 14, base.y - 45}, {base.x + 14, base.y - 45}, 4, red); // collar and bell
        c.circle(base.x, base.y - 42, 4, {245, 200, 50, 255});
        c.ellipse(base.x + 22, base.y - 58, 6, 9, kInk); // the raised paw
        c.ellipse(base.x + 22, base.y - 58, 5, 8, fur);
        // The arm is painted after the paw's outline, so its fur wipes out the ink where the two
        // meet.
        c.line({base.x + 15, base.y - 40}, {base.x + 21, base.y - 52}, 6, fur);
        // The coin is painted over this paw, so the paw appears to be behind it.
        c.ellipse(base.x - 8, base.y - 22, 6, 5, fur); // the paw holding a gold coin
        c.ellipse(base.x + 2, base.y - 24, 8, 10, {245, 200, 50, 255});
        c.ellipse(base.x + 2, base.y - 24, 5, 7, {225, 170, 30, 255});
        break;
    }
    default: { // a flowering plant, its flowers in the piece's own colour
        isoBox(c, iso, -0.1f, 0.1f, -0.1f, 0.1f, 0, 18, boxColors({200, 120, 70, 255}));
        // Five stems fan out from the pot's top, 7 pixels apart, the odd ones 8 higher. The flower
        // loop repeats the same formula 2 pixels higher, so the two must be changed together.
        for (int i = 0; i < 5; ++i) c.line({base.x, base.y - 18}, {base.x - 14 + i * 7.0f, base.y - 40 - (i % 2) * 8.0f}, 3, {70, 150, 70, 255});
        // The colour is picked once, outside the loop, so all five flowers match.
        RGBA flower = rgb(n.range(180, 255), n.range(60, 200), n.range(60, 220));
        for (int i = 0; i < 5; ++i) c.circle(base.x - 14 + i * 7.0f, base.y - 42 - (i % 2) * 8.0f, 5, flower);
        break;
    }
    }
}

// Makes one picture of a piece: it sizes the canvas by type, then hands the work to that type's
// painter. Only stoves and counters look at backView.
Canvas furniture(int resId, int type, bool backView) {
    int height = type == 3 ? 152 : type == 5 ? 140 : 120;
    Canvas c(128, height);
    // The origin is the middle of the bottom edge, 64 of 128, so pictures of different height
    // still share the same footing on the tile.
    Iso iso{64, static_cast<float>(height)};
    // The last two digits less one: 11001 gives 0, 12003 gives 2. The painters use it modulo their
    // number of colours, so 11004 has the colours of 11001. It must not be negative, since it ends
    // up as an array index.
    int variant = resId % 100 - 1;
    switch (type) {
    case 1: table(c, iso, variant); break;
    case 2: seat(c, iso, variant); break;
    case 3: stove(c, iso, variant, backView); break;
    case 4: counter(c, iso, variant, backView); break;
    default: decoration(c, iso, resId); break;
    }
    return c;
}

// The wall: one panel per tile running up-right to down-left; the game mirrors it for the other side.
Canvas wall() {
    // The floor line climbs by rise across the width. With the extra 8 the canvas is 154 high. The
    // wall's top right corner is at 154 - 34 - 112 = 8, and the edge strip 5 above it at 3, still
    // inside the picture.
    const float w = 68, rise = 34, height = 112;
    Canvas c(static_cast<int>(w), static_cast<int>(height + rise + 8));
    float b = static_cast<float>(c.height());
    // A slanted band between two heights above the sloping floor line. Wall, skirting and rail all
    // use it, so they stay parallel; the wall is painted first and the others over it.
    auto quad = [&](float h0, float h1) {
        return std::vector<P>{{0, b - h0}, {w, b - rise - h0}, {w, b - rise - h1}, {0, b - h1}};
    };
    c.poly(quad(0, height), {238, 224, 196, 255});
    c.poly(quad(0, 16), {130, 84, 52, 255});
    c.poly(quad(58, 62), {196, 150, 100, 255});
    // the top edge of the wall, a little lighter and thicker
    c.poly({{0, b - height}, {w, b - rise - height}, {w - 8, b - rise - height - 5}, {-8, b - height - 5}}, {176, 120, 80, 255});
    return c;
}

// ---- dishes ----

struct Ingredient {
    RGBA raw, cooked;
};

Ingredient ingredient(int id) {
    switch (id) {
    case 1: return {{246, 242, 228, 255}, {252, 252, 246, 255}};  // rice
    case 2: return {{248, 246, 236, 255}, {244, 232, 200, 255}};  // flour: dumplings
    case 3: return {{130, 206, 92, 255}, {58, 142, 52, 255}};     // greens
    case 4: return {{250, 248, 236, 255}, {200, 74, 40, 255}};    // tofu in red sauce
    case 5: return {{240, 226, 196, 255}, {250, 206, 60, 255}};   // eggs
    case 6: return {{242, 156, 160, 255}, {150, 54, 30, 255}};    // pork, braised
    case 7: return {{246, 196, 180, 255}, {206, 134, 52, 255}};   // chicken, roasted
    case 8: return {{164, 184, 204, 255}, {214, 142, 62, 255}};   // fish
    case 9: return {{196, 40, 52, 255}, {120, 70, 40, 255}};      // beef
    case 10: return {{194, 204, 214, 255}, {244, 100, 60, 255}};  // shrimp
    // An id without an entry gets a pale random colour seeded by the id, and the cooked one is the
    // same hue darkened, so the pair still looks related.
    default: {
        Noise n(static_cast<uint32_t>(id) * 3266489917u);
        RGBA raw = rgb(n.range(150, 250), n.range(150, 250), n.range(150, 250));
        return {raw, shade(raw, 0.6f)};
    }
    }
}

// Raw: the ingredient on a wooden chopping board. Cooked: on a white plate, glossy and steaming.
Canvas dish(int id, bool cooked) {
    Canvas c(56, 46);
    Ingredient ing = ingredient(id);
    const float cx = 28, cy = 34;
    Noise n(static_cast<uint32_t>(id) * 97u + (cooked ? 1u : 2u));
    if (!cooked) {
        // The darker ellipse 3 pixels lower shows as the thickness of the board's edge.
        c.ellipse(cx, cy + 3, 25, 10, {120, 76, 40, 255});
        c.ellipse(cx, cy, 25, 10, {214, 164, 100, 255});
        c.ellipse(cx, cy, 18, 6.5f, {226, 180, 118, 255});
        // Five overlapping lumps around x = 16, 22, 28, 34 and 40, each moved by up to 1, with the
        // odd ones 3 higher. Each has a darker ellipse beneath, so neighbours of the same colour
        // stay distinct.
        for (int i = 0; i < 5; ++i) {
            float x = cx - 12 + i * 6 + n.range(-1, 1), y = cy - 3 - (i % 2) * 3;
            c.ellipse(x, y, 6.5f, 4.5f, shade(ing.raw, 0.8f));
            c.ellipse(x, y - 1, 5.5f, 3.6f, ing.raw);
        }
        return c;
    }
    c.ellipse(cx, cy + 2, 26, 10.5f, {150, 160, 176, 255});
    c.ellipse(cx, cy, 26, 10.5f, kWhite);
    c.arc(cx, cy, 22, 8.5f, 0, 2 * kPi, 1.6f, {70, 110, 200, 255});
    // The darker heap is larger and lower than the bright one, which leaves a shaded edge around
    // the food. Plate and blue ring must already be there.
    c.ellipse(cx, cy - 3, 16, 8, shade(ing.cooked, 0.75f));
    c.ellipse(cx, cy - 5, 14, 6.5f, ing.cooked);
    for (int i = 0; i < 4; ++i) c.circle(cx - 8 + i * 5.5f, cy - 6 - (i % 2) * 2, 2.5f, shade(ing.cooked, 1.3f));
    c.circle(cx - 4, cy - 8, 1.6f, {255, 255, 255, 200});
    for (int i = -1; i <= 1; ++i) { // steam
        float x = cx + i * 9;
        std::vector<P> s;
        // Nine points climb 2.4 each while the sine sways them by up to 2.5 sideways. They run
        // from y = 20 to 0.8, so the steam just fits below the top of the canvas.
        for (int k = 0; k <= 8; ++k) s.push_back({x + 2.5f * std::sin(k * 0.9f), cy - 14 - k * 2.4f});
        c.polyline(s, 2, {255, 255, 255, 255});
    }
    return c;
}

// ---- emoji: a round bubble with a face or a sign ----

Canvas bubble() {
    Canvas c(60, 64);
    c.poly({{22, 50}, {30, 62}, {36, 50}}, kInk);
    c.circle(30, 30, 28, kInk);
    c.circle(30, 30, 26.5f, kWhite);
    // The white tail comes last, to open the ink ring where tail and disc meet. Drawn earlier, the
    // ring would cut across it.
    c.poly({{23.5f, 50}, {30, 59.5f}, {34.5f, 50}}, kWhite);
    return c;
}

// Covers the middle of the bubble, so it has to be called before eyes and mouth are drawn.
void face(Canvas& c, RGBA skin) {
    c.circle(30, 30, 20, kInk);
    c.circle(30, 30, 18.8f, skin);
}

// Level 1 has a closed smile and no heart, level 2 an open mouth and one heart, level 3 also shut
// eyes and a second heart.
Canvas emojiHappy(int level) {
    Canvas c = bubble();
    face(c, {255, 214, 60, 255});
    if (level >= 3) { // laughing, eyes shut
        c.arc(23, 27, 3.5f, 3, kPi, 2 * kPi, 2, kInk);
        c.arc(37, 27, 3.5f, 3, kPi, 2 * kPi, 2, kInk);
    } else {
        c.circle(23, 26, 2.6f, kInk);
        c.circle(37, 26, 2.6f, kInk);
    }
    if (level == 1) c.arc(30, 33, 7, 4, kPi * 0.1f, kPi * 0.9f, 2.2f, kInk);
    else {
        c.poly({{21, 33}, {39, 33}, {36, 41}, {30, 43}, {24, 41}}, {170, 50, 50, 255});
        c.poly({{22.5f, 33}, {37.5f, 33}, {36.5f, 35}, {23.5f, 35}}, kWhite);
    }
    // The first heart is on the right, at x = 48, the next on the left, at 12. There are only
    // these two places, so levels above 3 would add nothing new.
    for (int i = 0; i < level - 1; ++i) { // hearts
        float x = i == 0 ? 48 : 12, y = 12;
        c.circle(x - 3, y, 3.6f, {236, 50, 80, 255});
        c.circle(x + 3, y, 3.6f, {236, 50, 80, 255});
        c.poly({{x - 6.6f, y + 1}, {x + 6.6f, y + 1}, {x, y + 9}}, {236, 50, 80, 255});
    }
    return c;
}

Canvas emojiAngry(int frame) {
    Canvas c = bubble();
    // Frames count from 0, and the middle one is the reddest, so the face flushes when they play
    // in turn.
    face(c, frame == 1 ? RGBA{246, 70, 50, 255} : RGBA{236, 96, 60, 255});
    c.line({18, 20}, {27, 25}, 3, kInk);
    c.line({42, 20}, {33, 25}, 3, kInk);
    c.circle(24, 28, 2.4f, kInk);
    c.circle(36, 28, 2.4f, kInk);
    // The angles lie between pi and 2 pi, the upper half of the ellipse, so the mouth bends down.
    // The happy mouth uses the lower half.
    c.arc(30, 42, 7, 4, kPi * 1.1f, kPi * 1.9f, 2.4f, kInk);
    // a puff of steam that rises with each frame
    float y = 14 - frame * 4;
    // y is 14, 10 and 6 for frames 0, 1 and 2. The smaller puff is 3 higher and 4 towards the
    // middle, which is why its sign depends on the side.
    for (float x : {10.0f, 50.0f}) {
        c.circle(x, y, 4.5f, {190, 190, 200, 255});
        c.circle(x + (x < 30 ? 4 : -4), y - 3, 3.5f, {210, 210, 220, 255});
    }
    if (frame == 2) { // the anger mark
        // Four quarter circles of radius 4 with centres 8 apart; on each side the upper and lower
        // one meet at y = 20.
        RGBA red{220, 30, 30, 255};
        c.arc(44, 16, 4, 4, kPi * 0.5f, kPi, 2, red);
        c.arc(52, 16, 4, 4, 0, kPi * 0.5f, 2, red);
        c.arc(44, 24, 4, 4, kPi, kPi * 1.5f, 2, red);
        c.arc(52, 24, 4, 4, kPi * 1.5f, 2 * kPi, 2, red);
    }
    return c;
}

// Has to be called last, so that the cross lies over the sign it strikes out.
void redCross(Canvas& c) {
    c.line({14, 14}, {46, 46}, 5, {220, 30, 30, 255});
    c.line({46, 14}, {14, 46}, 5, {220, 30, 30, 255});
}

Canvas emojiHungry() {
    Canvas c = bubble();
    // The ink ellipse lies behind the bowl and shows only past its edges. The pale ellipse is the
    // open top and covers the bowl's straight upper edge.
    c.ellipse(30, 36, 17, 11, kInk);
    c.poly({{13, 34}, {47, 34}, {40, 46}, {20, 46}}, {230, 90, 60, 255});
    c.ellipse(30, 34, 17, 4.5f, {250, 240, 220, 255});
    c.line({34, 30}, {46, 12}, 2, {150, 100, 50, 255});
    c.line({38, 31}, {50, 14}, 2, {150, 100, 50, 255});
    c.arc(23, 16, 5, 5, kPi, kPi * 2.3f, 2.5f, {60, 100, 200, 255});
    c.circle(23, 26, 1.8f, {60, 100, 200, 255});
    return c;
}

Canvas emojiNoSeat() {
    Canvas c = bubble();
    c.rect(20, 12, 4, 34, {150, 90, 50, 255});
    c.rect(20, 30, 22, 4, {150, 90, 50, 255});
    c.rect(38, 30, 4, 16, {150, 90, 50, 255});
    c.rect(20, 12, 20, 4, {150, 90, 50, 255});
    redCross(c);
    return c;
}

Canvas emojiNoShiCai() {
    Canvas c = bubble();
    c.poly({{14, 28}, {46, 28}, {42, 46}, {18, 46}}, {200, 150, 80, 255});
    c.line({16, 34}, {44, 34}, 1.5f, {150, 100, 50, 255});
    c.line({17, 40}, {43, 40}, 1.5f, {150, 100, 50, 255});
    c.arc(30, 28, 14, 12, kPi, 2 * kPi, 3, {150, 100, 50, 255});
    redCross(c);
    return c;
}

// The waiter who brings a dish to an empty seat: an awkward grin with a bead of sweat.
Canvas emojiAwkward() {
    Canvas c = bubble();
    face(c, {255, 214, 60, 255});
    c.line({19, 22}, {27, 26}, 2.4f, kInk); // ">"
    c.line({27, 26}, {19, 30}, 2.4f, kInk);
    c.line({41, 22}, {33, 26}, 2.4f, kInk); // "<"
    c.line({33, 26}, {41, 30}, 2.4f, kInk);
    c.poly({{21, 34}, {39, 34}, {35, 41}, {25, 41}}, {170, 50, 50, 255});
    c.poly({{22, 34}, {38, 34}, {37, 36}, {23, 36}}, kWhite);
    c.poly({{46, 14}, {50, 22}, {46, 25}, {42, 22}}, {110, 180, 240, 255});
    return c;
}

} // namespace

// Fills the sheet in a fixed sequence: furniture, wall, dishes, emoji. Each picture is drawn whole
// and then added under its name.
void drawSceneObjects(Sheet& sheet, const Catalogue& catalogue) {
    std::vector<Catalogue::Furniture> pieces = catalogue.furniture;
    // The starter pieces are drawn even when no catalogue is at hand.
    for (Catalogue::Furniture f : {Catalogue::Furniture{11001, 1}, {12001, 2}, {13001, 3}, {14001, 4}}) pieces.push_back(f);
    for (const auto& f : pieces) {
        sheet.add(frameName(f.resId), furniture(f.resId, f.type, false));
        // Only stoves and counters have a second picture, the back view, with "T" after the id.
        if (f.type == 3 || f.type == 4) sheet.add(frameName(f.resId, "T"), furniture(f.resId, f.type, true));
    }
    sheet.add(frameName(16001), wall());
    std::vector<int> ingredients = catalogue.ingredients;
    // With no ingredients in the catalogue, the ten ids that have their own colours in
    // ingredient() are used.
    if (ingredients.empty())
        for (int id = 1; id <= 10; ++id) ingredients.push_back(id);
    for (int id : ingredients) {
        // Raw pictures are numbered from 30000 and cooked ones from 20000: ingredient 7 gives
        // 30007.png and 20007.png. The ranges stay apart as long as ids are below 10000.
        sheet.add(frameName(30000 + id), dish(id, false));
        sheet.add(frameName(20000 + id), dish(id, true));
    }
    for (int level = 1; level <= 3; ++level) sheet.add("eHappy" + std::to_string(level), emojiHappy(level));
    // Frames count from 0 but the names from 1, so frame 0 is "eAngry1".
    for (int f = 0; f < 3; ++f) sheet.add("eAngry" + std::to_string(f + 1), emojiAngry(f));
    sheet.add("eHungry", emojiHungry());
    sheet.add("eNoSeat", emojiNoSeat());
    sheet.add("eNoShiCai", emojiNoShiCai());
    sheet.add("eXD", emojiAwkward());
}

// Draws one solid box and does not sort it against others, so callers must go from far to near.
// u0, v0 and h0 must be the lower bounds; otherwise the faces painted would not be those turned to
// the viewer.
void isoBox(Canvas& c, const Iso& iso, float u0, float u1, float v0, float v1, float h0, float h1, BoxColors col) {
    // outline first, then the faces: left (v = v1, looking down-left), right (u = u1), top
    std::vector<P> left = {iso.at(u0, v1, h0), iso.at(u1, v1, h0), iso.at(u1, v1, h1), iso.at(u0, v1, h1)};
    std::vector<P> right = {iso.at(u1, v1, h0), iso.at(u1, v0, h0), iso.at(u1, v0, h1), iso.at(u1, v1, h1)};
    std::vector<P> top = {iso.at(u0, v0, h1), iso.at(u1, v0, h1), iso.at(u1, v1, h1), iso.at(u0, v1, h1)};
    // The silhouette has six of the eight corners. Left out are (u0, v0, h0), hidden behind the
    // box, and (u1, v1, h1), which lies inside the outline where the three faces meet.
    std::vector<P> hull = {iso.at(u0, v1, h0), iso.at(u1, v1, h0), iso.at(u1, v0, h0), iso.at(u1, v0, h1), iso.at(u0, v0, h1), iso.at(u0, v1, h1)};
    // The stroke goes down before the faces, which cover its inner half and leave a thin ink line
    // outside.
    c.polyline(hull, 2, kInk, true);
    c.poly(left, col.left);
    c.poly(right, col.right);
    c.poly(top, col.top);
}

// The three brightness steps tell the faces apart, since isoBox puts no ink on the edges between
// them. The values are positional, so they depend on the order of the members in BoxColors.
BoxColors boxColors(RGBA base) { return {shade(base, 1.15f), shade(base, 0.9f), shade(base, 0.7f)}; }

} // namespace art
