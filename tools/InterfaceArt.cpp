// The interface sheet: panel boards, plates and fields (nine-slice pictures sized to their cap
// insets), buttons with pressed and disabled looks, icons, bars and the prop pictures.

#include "Art.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// This brown ink is local to the interface pictures; the characters have a darker kInk of their
// own, and the unnamed namespaces keep the two apart.
const RGBA kInk{92, 50, 24, 255};
const RGBA kWhite{255, 255, 255, 255};
const RGBA kYellow{252, 196, 52, 255};
const RGBA kGreen{92, 184, 72, 255};
const RGBA kRed{218, 62, 52, 255};
const RGBA kBlue{70, 140, 220, 255};
const RGBA kGrey{160, 160, 160, 255};

// Weighted brightness in whole numbers, with weights that add up to 100. kYellow gives (7560 +
// 11564 + 572) / 100 = 196 in all three channels.
RGBA grey(RGBA c) {
    uint8_t l = static_cast<uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
    return {l, l, l, c.a};
}

// A raised plate: dark rim, body colour, a lighter upper half and a darker lip at the bottom.
void plate(Canvas& c, float x, float y, float w, float h, float r, RGBA body, float lip = 5) {
    // Each layer is inset from the one below and its radius shrinks with it, which keeps the
    // corners parallel.
    c.roundRect(x, y, w, h, r, kInk);
    c.roundRect(x + 2, y + 2, w - 4, h - 4, r - 2, shade(body, 0.78f));
    // Stopping lip pixels short of the bottom leaves the darker layer showing there, so a smaller
    // lip makes the plate look pressed in.
    c.roundRect(x + 2, y + 2, w - 4, h - 4 - lip, r - 2, body);
    c.roundRect(x + 6, y + 5, w - 12, (h - lip) * 0.38f, r - 4, shade(body, 1.25f));
}

using Picto = std::function<void(Canvas&, float cx, float cy, float s, RGBA ink)>;

// ---- pictograms, drawn around a centre at a size s (about the half width) ----

void pGear(Canvas& c, float x, float y, float s, RGBA k) {
    // Eight thick spokes run out from the centre; the disc painted next hides all but their ends,
    // which are left as the teeth.
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        c.line({x, y}, {x + s * std::cos(a), y + s * std::sin(a)}, s * 0.34f, k);
    }
    c.circle(x, y, s * 0.72f, k);
    c.circle(x, y, s * 0.3f, kWhite);
}
void pPerson(Canvas& c, float x, float y, float s, RGBA k) {
    c.circle(x, y - s * 0.45f, s * 0.36f, k);
    c.roundRect(x - s * 0.6f, y, s * 1.2f, s * 0.85f, s * 0.4f, k);
}
// The smaller, lighter figure is painted first so that the front one overlaps it.
void pPeople(Canvas& c, float x, float y, float s, RGBA k) {
    pPerson(c, x - s * 0.45f, y + s * 0.05f, s * 0.75f, shade(k, 1.3f));
    pPerson(c, x + s * 0.3f, y, s * 0.85f, k);
}
void pSack(Canvas& c, float x, float y, float s, RGBA k) {
    c.ellipse(x, y + s * 0.2f, s * 0.75f, s * 0.7f, k);
    c.poly({{x - s * 0.35f, y - s * 0.35f}, {x + s * 0.35f, y - s * 0.35f}, {x + s * 0.2f, y - s * 0.8f}, {x - s * 0.2f, y - s * 0.8f}}, k);
    c.line({x - s * 0.4f, y - s * 0.4f}, {x + s * 0.4f, y - s * 0.4f}, s * 0.12f, kWhite);
}
void pChart(Canvas& c, float x, float y, float s, RGBA k) {
    for (int i = 0; i < 3; ++i) {
        // The bars are 0.6, 1.0 and 1.4 times s high. Each top is measured up from y + 0.8 s, so
        // they stand on one baseline.
        float h = s * (0.6f + 0.4f * i);
        c.rect(x - s * 0.8f + i * s * 0.6f, y + s * 0.8f - h, s * 0.42f, h, k);
    }
    c.rect(x - s * 0.9f, y + s * 0.8f, s * 1.8f, s * 0.12f, k);
}
void pGift(Canvas& c, float x, float y, float s, RGBA k) {
    c.rect(x - s * 0.75f, y - s * 0.3f, s * 1.5f, s * 1.1f, k);
    c.rect(x - s * 0.85f, y - s * 0.55f, s * 1.7f, s * 0.35f, shade(k, 0.8f));
    // The ribbon goes over both box and lid, so it has to follow them.
    c.rect(x - s * 0.12f, y - s * 0.55f, s * 0.24f, s * 1.35f, kRed);
    c.circle(x - s * 0.25f, y - s * 0.7f, s * 0.22f, kRed);
    c.circle(x + s * 0.25f, y - s * 0.7f, s * 0.22f, kRed);
}
void pMap(Canvas& c, float x, float y, float s, RGBA k) {
    c.poly({{x - s, y - s * 0.6f}, {x - s * 0.33f, y - s * 0.8f}, {x + s * 0.33f, y - s * 0.6f}, {x + s, y - s * 0.8f},
            {x + s, y + s * 0.6f}, {x + s * 0.33f, y + s * 0.8f}, {x - s * 0.33f, y + s * 0.6f}, {x - s, y + s * 0.8f}}, k);
    // The creases run between the polygon's inner corners at a third of s either side of the
    // centre; move the corners and these lines have to move too.
    c.line({x - s * 0.33f, y - s * 0.8f}, {x - s * 0.33f, y + s * 0.6f}, s * 0.08f, kWhite);
    c.line({x + s * 0.33f, y - s * 0.6f}, {x + s * 0.33f, y + s * 0.8f}, s * 0.08f, kWhite);
    c.circle(x + s * 0.6f, y - s * 0.1f, s * 0.18f, kRed);
}
void pCheck(Canvas& c, float x, float y, float s, RGBA k) {
    c.polyline({{x - s * 0.7f, y}, {x - s * 0.2f, y + s * 0.5f}, {x + s * 0.75f, y - s * 0.55f}}, s * 0.3f, k);
}
void pCross(Canvas& c, float x, float y, float s, RGBA k) {
    c.line({x - s * 0.55f, y - s * 0.55f}, {x + s * 0.55f, y + s * 0.55f}, s * 0.3f, k);
    c.line({x + s * 0.55f, y - s * 0.55f}, {x - s * 0.55f, y + s * 0.55f}, s * 0.3f, k);
}
void pExpand(Canvas& c, float x, float y, float s, RGBA k) {
    c.rect(x - s * 0.35f, y - s * 0.35f, s * 0.7f, s * 0.7f, k);
    for (int dx : {-1, 1})
        for (int dy : {-1, 1}) {
            // The signs dx and dy mirror one arrowhead into the four corners. With s = 10 and both
            // signs positive, the tip is 9.5 out from the centre and the other two corners come
            // back to 5 along one axis each.
            P tip{x + dx * s * 0.95f, y + dy * s * 0.95f};
            c.poly({tip, {tip.x - dx * s * 0.45f, tip.y}, {tip.x, tip.y - dy * s * 0.45f}}, k);
        }
}
void pChair(Canvas& c, float x, float y, float s, RGBA k) {
    c.rect(x - s * 0.5f, y - s * 0.9f, s * 0.2f, s * 1.8f, k);
    c.rect(x - s * 0.5f, y, s * 1.1f, s * 0.2f, k);
    c.rect(x + s * 0.4f, y, s * 0.2f, s * 0.9f, k);
}
// The ink argument is there only to fit the Picto signature. The coin has fixed colours, so a grey
// ink does not change it.
void pCoin(Canvas& c, float x, float y, float s, RGBA) {
    c.circle(x, y, s, {190, 130, 20, 255});
    c.circle(x, y, s * 0.85f, {252, 206, 60, 255});
    c.rect(x - s * 0.25f, y - s * 0.25f, s * 0.5f, s * 0.5f, {190, 130, 20, 255});
}
void pSell(Canvas& c, float x, float y, float s, RGBA k) {
    pCoin(c, x - s * 0.2f, y + s * 0.15f, s * 0.7f, k);
    // The bar is fixed red and sits at the top right, where it overlaps the coin's edge.
    c.rect(x + s * 0.2f, y - s * 0.85f, s * 0.8f, s * 0.26f, kRed);
}
void pRotate(Canvas& c, float x, float y, float s, RGBA k) {
    c.arc(x, y, s * 0.65f, s * 0.65f, -kPi * 0.2f, kPi * 1.35f, s * 0.26f, k);
    // The arrowhead sits at the arc's start angle, so this -0.2 pi must match the one passed to
    // arc.
    P tip{x + s * 0.65f * std::cos(-kPi * 0.2f), y + s * 0.65f * std::sin(-kPi * 0.2f)};
    c.poly({{tip.x - s * 0.4f, tip.y - s * 0.1f}, {tip.x + s * 0.35f, tip.y - s * 0.1f}, {tip.x, tip.y + s * 0.4f}}, k);
}
void pHammer(Canvas& c, float x, float y, float s, RGBA k) {
    c.line({x - s * 0.6f, y + s * 0.8f}, {x + s * 0.3f, y - s * 0.3f}, s * 0.25f, {150, 100, 60, 255});
    c.poly({{x - s * 0.1f, y - s * 0.5f}, {x + s * 0.45f, y - s * 1.0f}, {x + s * 0.95f, y - s * 0.45f}, {x + s * 0.4f, y + s * 0.05f}}, k);
}
void pFlask(Canvas& c, float x, float y, float s, RGBA k) {
    c.rect(x - s * 0.2f, y - s * 0.9f, s * 0.4f, s * 0.6f, k);
    c.poly({{x - s * 0.2f, y - s * 0.35f}, {x + s * 0.2f, y - s * 0.35f}, {x + s * 0.8f, y + s * 0.8f}, {x - s * 0.8f, y + s * 0.8f}}, k);
    // The liquid is inset from the sloping sides, leaving a border of the flask's ink around it.
    c.poly({{x - s * 0.5f, y + s * 0.3f}, {x + s * 0.5f, y + s * 0.3f}, {x + s * 0.7f, y + s * 0.7f}, {x - s * 0.7f, y + s * 0.7f}}, kGreen);
}
void pShop(Canvas& c, float x, float y, float s, RGBA k) {
    c.rect(x - s * 0.8f, y - s * 0.2f, s * 1.6f, s, k);
    // Four stripes, each 0.45 s wide, fill the awning exactly from -0.9 s to +0.9 s, alternating
    // red and white.
    for (int i = 0; i < 4; ++i)
        c.poly({{x - s * 0.9f + i * s * 0.45f, y - s * 0.7f}, {x - s * 0.45f + i * s * 0.45f, y - s * 0.7f},
                {x - s * 0.45f + i * s * 0.45f, y - s * 0.2f}, {x - s * 0.9f + i * s * 0.45f, y - s * 0.2f}}, i % 2 ? kWhite : kRed);
    c.rect(x - s * 0.2f, y + s * 0.3f, s * 0.4f, s * 0.5f, kWhite);
}
void pArrowLeft(Canvas& c, float x, float y, float s, RGBA k) {
    c.poly({{x - s * 0.8f, y}, {x, y - s * 0.7f}, {x, y - s * 0.3f}, {x + s * 0.8f, y - s * 0.3f}, {x + s * 0.8f, y + s * 0.3f}, {x, y + s * 0.3f}, {x, y + s * 0.7f}}, k);
}
// The same seven points as pArrowLeft with x mirrored; change the two together to keep them a
// pair.
void pArrowRight(Canvas& c, float x, float y, float s, RGBA k) {
    c.poly({{x + s * 0.8f, y}, {x, y - s * 0.7f}, {x, y - s * 0.3f}, {x - s * 0.8f, y - s * 0.3f}, {x - s * 0.8f, y + s * 0.3f}, {x, y + s * 0.3f}, {x, y + s * 0.7f}}, k);
}
void pMinus(Canvas& c, float x, float y, float s, RGBA k) { c.rect(x - s * 0.6f, y - s * 0.15f, s * 1.2f, s * 0.3f, k); }
// The upright reuses the minus bar's thickness and length, so the two signs look alike side by
// side.
void pPlus(Canvas& c, float x, float y, float s, RGBA k) {
    pMinus(c, x, y, s, k);
    c.rect(x - s * 0.15f, y - s * 0.6f, s * 0.3f, s * 1.2f, k);
}

// A round menu button with a pictogram; the pressed look is darker, the disabled one grey.
Canvas roundButton(RGBA body, const Picto& picto, char look) {
    Canvas c(100, 100);
    // 'D' is pressed and 'X' disabled; other values give the normal look.
    RGBA b = look == 'D' ? shade(body, 0.8f) : look == 'X' ? grey(body) : body;
    // Pressing lowers the face and its pictogram by 3. The face centre goes from 48 to 51 while
    // the rim stays at 52, so the dark edge below almost disappears.
    float lift = look == 'D' ? 3 : 0;
    c.circle(50, 52, 47, kInk);
    c.circle(50, 52, 44, shade(b, 0.75f));
    c.circle(50, 48 + lift, 44, b);
    c.circle(50, 48 + lift, 36, shade(b, 1.18f));
    // The ink turns grey when disabled, but parts a pictogram paints in its own colours, such as
    // the marker in pMap, keep them.
    picto(c, 50, 48 + lift, 22, look == 'X' ? RGBA{110, 110, 110, 255} : kInk);
    return c;
}

Canvas wideButton(int w, int h, RGBA body, char look) {
    Canvas c(w, h);
    RGBA b = look == 'D' ? shade(body, 0.82f) : look == 'X' ? grey(body) : body;
    // The corner radius is capped at 22 and shrinks only for buttons lower than 55. A pressed
    // button has a lip of 2 instead of 6, which brings its face closer to the bottom edge.
    plate(c, 1, 1, static_cast<float>(w - 2), static_cast<float>(h - 2), std::min(22.0f, h / 2.5f), b, look == 'D' ? 2 : 6);
    return c;
}

Canvas iconCanvas(const Picto& picto, RGBA ink, int size = 44) {
    Canvas c(size, size);
    // A half width of 0.42 of the size leaves a margin: at 44 the pictogram reaches about 18.5
    // from the centre, 3.5 short of the edge.
    picto(c, size / 2.0f, size / 2.0f, size * 0.42f, ink);
    return c;
}

Canvas star(int size, RGBA fill) {
    Canvas c(size, size);
    std::vector<P> pts, inner;
    // The centre sits one pixel low because a star pointing up reaches further above its centre
    // than below it.
    float cx = size / 2.0f, cy = size / 2.0f + 1, ro = size * 0.48f, ri = size * 0.2f;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart and starting straight up, alternate between the outer and
        // inner radius.
        float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? ri : ro;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        // The same star with each radius 2.5 shorter; painted second, it leaves a darker rim.
        inner.push_back({cx + (r - 2.5f) * std::cos(a), cy + (r - 2.5f) * std::sin(a)});
    }
    c.poly(pts, shade(fill, 0.6f));
    c.poly(inner, fill);
    return c;
}

// ---- props ----

Canvas prop(int id) {
    Canvas c(118, 118);
    // A faint shadow on the ground, laid first so the object stands on it.
    c.ellipse(59, 100, 40, 10, {0, 0, 0, 40});
    // Eleven drawings repeat as ids go up, so 12 looks like 1. The default takes remainder 10 and
    // also id 0, whose remainder is -1.
    switch ((id - 1) % 11) {
    case 0: // abacus
        c.rect(18, 26, 82, 66, {120, 70, 40, 255});
        c.rect(24, 32, 70, 54, {240, 226, 200, 255});
        c.rect(24, 48, 70, 4, {120, 70, 40, 255});
        // Six rods from x = 30 to 87.5 fit inside the frame. Each has one bead above the crossbar
        // and three below it.
        for (int i = 0; i < 6; ++i) {
            float x = 30 + i * 11.5f;
            c.line({x, 32}, {x, 86}, 1.5f, {120, 70, 40, 255});
            c.ellipse(x, 40, 5, 3.5f, kRed);
            for (int k = 0; k < 3; ++k) c.ellipse(x, 60 + k * 8, 5, 3.5f, {60, 60, 70, 255});
        }
        break;
    case 1: case 6: case 7: { // books, each with the emblem of its trade: a bowl, a teapot, a coin
        const int kind = (id - 1) % 11;
        RGBA cover = kind == 1 ? kGreen : kind == 6 ? kRed : kBlue;
        // The darker shape is larger to the left and at the bottom, and shows there as the book's
        // spine and edge.
        c.roundRect(26, 18, 66, 82, 6, shade(cover, 0.6f));
        c.roundRect(30, 18, 62, 78, 6, cover);
        c.rect(40, 28, 42, 12, {250, 240, 210, 255});
        c.rect(30, 88, 60, 6, {250, 246, 236, 255});
        const RGBA emblem{250, 240, 210, 255};
        if (kind == 1) {
            c.poly({{44, 56}, {78, 56}, {72, 72}, {50, 72}}, emblem);
            c.line({64, 54}, {76, 42}, 2, emblem);
            c.line({68, 55}, {80, 44}, 2, emblem);
        } else if (kind == 6) {
            c.ellipse(61, 64, 13, 10, emblem);
            c.rect(56, 50, 10, 5, emblem);
            c.line({73, 62}, {82, 56}, 3, emblem);
            c.arc(48, 64, 5, 6, kPi * 0.5f, kPi * 1.5f, 2.5f, emblem);
        } else {
            c.circle(61, 63, 13, {252, 196, 52, 255});
            // The square hole is painted in the cover colour, so it looks cut through to the book.
            c.rect(57, 59, 8, 8, cover);
        }
        break;
    }
    case 2: // cleaver
        c.poly({{20, 30}, {80, 30}, {84, 74}, {20, 74}}, {190, 196, 206, 255});
        c.line({20, 34}, {80, 34}, 3, {240, 244, 250, 255});
        c.rect(80, 44, 26, 16, {110, 66, 40, 255});
        c.circle(30, 40, 4, {120, 124, 134, 255});
        break;
    case 3: // rouge
        c.circle(59, 62, 34, {200, 170, 120, 255});
        c.circle(59, 62, 28, {232, 80, 110, 255});
        c.circle(50, 54, 8, {246, 140, 160, 255});
        break;
    case 4: // cloth shoes
        for (int i = 0; i < 2; ++i) {
            // The second shoe is the first moved 40 to the right.
            float x = 22 + i * 40;
            c.roundRect(x, 50, 36, 40, 14, {40, 40, 48, 255});
            c.roundRect(x + 4, 56, 28, 24, 10, {200, 60, 60, 255});
            c.rect(x, 84, 36, 6, {240, 236, 226, 255});
        }
        break;
    case 5: // red envelope
        c.roundRect(28, 18, 62, 86, 6, {210, 30, 40, 255});
        c.poly({{28, 24}, {90, 24}, {59, 50}}, {180, 20, 30, 255});
        // The seal is centred on the tip of the flap, so the two have to move together.
        c.circle(59, 50, 10, {250, 200, 60, 255});
        break;
    case 8: // silk clothes
        // One outline for robe and sleeves, symmetrical about x = 59; a point moved on one side
        // needs its partner moved on the other.
        c.poly({{36, 20}, {82, 20}, {104, 42}, {90, 52}, {84, 46}, {84, 100}, {34, 100}, {34, 46}, {28, 52}, {14, 42}}, {150, 70, 170, 255});
        c.poly({{50, 20}, {68, 20}, {59, 38}}, {250, 220, 120, 255});
        for (int i = 0; i < 3; ++i) c.circle(59, 50 + i * 14, 3, {250, 220, 120, 255});
        break;
    case 9: // tea leaves in a tin
        c.roundRect(30, 28, 58, 74, 8, {60, 120, 70, 255});
        c.ellipse(59, 28, 29, 8, {90, 160, 90, 255});
        c.ellipse(59, 62, 14, 20, {240, 220, 150, 255});
        c.ellipse(59, 62, 6, 12, {60, 120, 70, 255});
        break;
    default: // gold bracelet
        c.ellipse(59, 62, 40, 30, {190, 130, 20, 255});
        c.ellipse(59, 62, 34, 25, {252, 206, 60, 255});
        // Painting can only add colour, not cut a hole, so the inside of the ring is a pale
        // ellipse.
        c.ellipse(59, 62, 25, 17, {250, 244, 226, 255});
        c.circle(59, 34, 7, {230, 50, 60, 255});
        break;
    }
    return c;
}

} // namespace

// Each picture is drawn on its own canvas and registered under a name. The blocks give each canvas
// c its own scope, and once c has been moved into the sheet it must not be drawn on again.
void drawInterface(Sheet& sheet, const Catalogue& catalogue) {
    // Panels and fields: nine-slice pictures whose caps match the game's cap insets.
    {
        // The caps give the corner width and height, then the stretchable middle: 117 + 10 + 117 =
        // 244 and 159 + 64 + 159 = 382. The same sums hold for the other nine-slice pictures, so
        // size and caps have to change together.
        Canvas c(244, 382); // caps 117, 159, 10, 64
        c.roundRect(0, 0, 244, 382, 34, kInk);
        c.roundRect(5, 5, 234, 372, 30, {246, 222, 170, 255});
        c.roundRect(16, 16, 212, 350, 22, {252, 240, 210, 255});
        sheet.add("s9BoardBg", std::move(c));
    }
    {
        Canvas c(95, 87); // caps 38, 28, 19, 31
        // The plate leaves 6 transparent rows above and below it, which count towards the height
        // of 87.
        c.roundRect(0, 6, 95, 75, 30, kInk);
        c.roundRect(4, 10, 87, 67, 26, {214, 70, 52, 255});
        c.roundRect(10, 16, 75, 22, 12, {236, 110, 86, 255});
        sheet.add("s9TitleBg", std::move(c));
    }
    {
        // caps 31, 31, 3, 3: a bright frame around what the guide points at
        Canvas ring(65, 65);
        // The middle has to stay transparent and drawing cannot erase, so the frame is set pixel
        // by pixel: six pixels wide on each side of the 65.
        for (int y = 0; y < 65; ++y)
            for (int x = 0; x < 65; ++x) {
                // dx and dy are the distances outside the inner box from 6 to 58, and zero within
                // it.
                float dx = std::max({6.0f - x, x - 58.0f, 0.0f}), dy = std::max({6.0f - y, y - 58.0f, 0.0f});
                bool edge = x < 6 || y < 6 || x > 58 || y > 58;
                // Rounds the outer corners. Pixel (0, 0) is about 8.5 from the inner box and is
                // dropped, while (0, 4) is about 6.3 away and stays.
                bool corner = dx > 0 && dy > 0 && std::sqrt(dx * dx + dy * dy) > 6.5f;
                if (edge && !corner) ring.rect(static_cast<float>(x), static_cast<float>(y), 1, 1, {255, 200, 30, 255});
            }
        sheet.add("s9GuideSquare", std::move(ring));
    }
    {
        Canvas c(22, 22); // caps 10, 10, 2, 2: a dark speech plate
        // An alpha of 220 lets a little of what lies behind show through.
        c.roundRect(0, 0, 22, 22, 9, {30, 30, 40, 220});
        sheet.add("headChatTfBg", std::move(c));
    }
    {
        Canvas c(32, 32); // caps 15, 15, 2, 2: list rows and frames
        c.roundRect(0, 0, 32, 32, 12, {200, 150, 96, 255});
        c.roundRect(3, 3, 26, 26, 10, {255, 248, 230, 255});
        sheet.add("zxBuyLiBg", std::move(c));
    }
    {
        Canvas c(135, 35); // caps 34, 9, 67, 17: a sunken value field
        c.roundRect(0, 0, 135, 35, 14, {120, 70, 36, 255});
        // The rim is 4 pixels at the top but 2 at the bottom, which makes the field look sunken.
        c.roundRect(3, 4, 129, 29, 12, {250, 236, 206, 255});
        sheet.add("tfBg", std::move(c));
    }
    {
        Canvas c(64, 100); // the top bar, stretched across the screen
        // The later bands cover only the first 92 rows, so this colour remains as the strip along
        // the bottom.
        c.rect(0, 0, 64, 100, {178, 96, 44, 255});
        c.rect(0, 0, 64, 86, {214, 128, 62, 255});
        c.rect(0, 86, 64, 6, {120, 60, 26, 255});
        sheet.add("barBg", std::move(c));
    }
    // Bars above the characters.
    auto bar = [&](const char* name, int w, int h, RGBA col) {
        Canvas c(w, h);
        c.rect(0, 0, static_cast<float>(w), static_cast<float>(h), col);
        // A lighter band over the top third, 4 of 12 rows here; bars of height 4 or less stay
        // plain.
        if (h > 4) c.rect(0, 0, static_cast<float>(w), h / 3.0f, shade(col, 1.3f));
        sheet.add(name, std::move(c));
    };
    auto border = [&](const char* name, RGBA col) {
        // Two pixels larger each way than the 60 x 12 bars, so a centred bar leaves a one-pixel
        // border.
        Canvas c(62, 14);
        c.rect(0, 0, 62, 14, col);
        sheet.add(name, std::move(c));
    };
    border("naixinBorder", {40, 30, 30, 255});
    border("progressBorder", {60, 40, 20, 255});
    bar("naixinRed", 60, 12, {220, 50, 40, 255});
    bar("naixinGreen", 60, 12, {80, 200, 70, 255});
    bar("progressYellow", 60, 12, {250, 210, 60, 255});

    // Wide buttons.
    for (char look : {'N', 'D', 'X'}) {
        // The normal look has no suffix, so its picture keeps the plain button name.
        const char* suffix = look == 'N' ? "" : look == 'D' ? "Down" : "Disable";
        sheet.add(std::string("yellowBtn") + suffix, wideButton(324, 90, kYellow, look));
        // The two small sizes get no disabled picture.
        if (look != 'X') {
            sheet.add(std::string("yellowSmallBtn") + suffix, wideButton(540, 160, {252, 214, 110, 255}, look));
            sheet.add(std::string("yellowSmallBtn2") + suffix, wideButton(125, 56, kYellow, look));
        }
    }
    sheet.add("greenSmallBtn", wideButton(125, 56, kGreen, 'N'));
    sheet.add("buyBtn", wideButton(120, 56, kGreen, 'N'));
    sheet.add("zxBuyBtn", wideButton(140, 60, kGreen, 'N'));
    sheet.add("zxBuyBtnDisable", wideButton(140, 60, kGreen, 'X'));

    // Round menu buttons.
    struct RoundSpec {
        const char* name;
        RGBA body;
        // Holds one of the pictogram functions above, which roundButton calls with the face's
        // centre and the ink for the look.
        Picto picto;
        const char* extra; // "Down", "Disable" or nothing
    };
    const RoundSpec rounds[] = {
        {"mapBtn", kYellow, pMap, "Disable"},       {"settingBtn", kYellow, pGear, ""},
        {"ygBtn", kYellow, pPerson, "Down"},        {"ckBtn", kYellow, pSack, "Down"},
        {"bbBtn", kYellow, pChart, "Down"},         {"djckBtn", kYellow, pGift, "Down"},
        {"zxKuoJianBtn", kYellow, pExpand, ""},     {"zxShopBtn", kYellow, pChair, ""},
        {"zxRightBtn", kGreen, pCheck, ""},         {"zxSellBtn", kYellow, pSell, ""},
        {"zxXzBtn", kYellow, pRotate, ""},          {"noBtn", kRed, pCross, ""},
        {"backBtn", kYellow, pArrowLeft, ""},       {"rcscBtn", kYellow, pPeople, "Disable"},
        {"lhBtn", kYellow, pSack, "Disable"},       {"gjpBtn", kYellow, pHammer, "Disable"},
        {"yfBtn", kYellow, pFlask, "Disable"},      {"djsdBtn", kYellow, pShop, "Disable"},
    };
    // Each entry gives the normal picture plus at most one more: mapBtn also yields mapBtnDisable,
    // while settingBtn yields just itself.
    for (const RoundSpec& r : rounds) {
        sheet.add(r.name, roundButton(r.body, r.picto, 'N'));
        std::string extra = r.extra;
        if (extra == "Down") sheet.add(std::string(r.name) + extra, roundButton(r.body, r.picto, 'D'));
        if (extra == "Disable") sheet.add(std::string(r.name) + extra, roundButton(r.body, r.picto, 'X'));
    }
    {
        Canvas c(64, 64);
        // The dark disc is larger and one pixel lower than the red one, so the rim is 2 wide at
        // the top and 4 at the bottom.
        c.circle(32, 33, 30, kInk);
        c.circle(32, 32, 27, kRed);
        pCross(c, 32, 32, 20, kWhite);
        sheet.add("closeBtn", std::move(c));
    }
    // The loop takes its element type from the first entry, so that pair is spelled out and the
    // second can be a plain brace list.
    for (const auto& [name, picto] : {std::pair<const char*, Picto>{"jianBtn", pMinus}, {"jiaBtn", pPlus}}) {
        Canvas c(64, 64);
        plate(c, 1, 1, 62, 62, 16, kYellow, 5);
        // Centred at 30 instead of 32, because the lip moves the middle of the plate's face up.
        picto(c, 32, 30, 22, kInk);
        sheet.add(name, std::move(c));
    }
    for (char look : {'F', 'N', 'D'}) { // check boxes: off, on, pressed
        Canvas c(56, 56);
        c.roundRect(2, 2, 52, 52, 12, kInk);
        c.roundRect(6, 6, 44, 44, 9, look == 'D' ? RGBA{230, 210, 170, 255} : RGBA{255, 246, 226, 255});
        // Only the "on" look gets the tick; the pressed box is empty and slightly darker.
        if (look == 'N') pCheck(c, 28, 28, 20, kGreen);
        sheet.add(look == 'F' ? "cbOff" : look == 'N' ? "cbOn" : "cbDown", std::move(c));
    }

    // Icons.
    {
        Canvas c(44, 44);
        c.circle(22, 22, 20, kInk);
        c.circle(22, 22, 17, kWhite);
        c.line({22, 22}, {22, 10}, 3, kInk);
        c.line({22, 22}, {31, 26}, 3, kInk);
        sheet.add("clockIcon", std::move(c));
    }
    sheet.add("coinIcon", iconCanvas(pCoin, kInk));
    sheet.add("starIcon", star(44, {252, 200, 40, 255}));
    {
        Canvas c(44, 44);
        c.roundRect(4, 6, 36, 34, 5, kInk);
        c.roundRect(7, 15, 30, 22, 3, kWhite);
        c.rect(7, 9, 30, 6, kRed);
        // The remainder picks the column and the whole-number division the row, giving two rows of
        // three: i = 4 lands at (19, 27).
        for (int i = 0; i < 6; ++i) c.rect(10 + (i % 3) * 9.0f, 19 + (i / 3) * 8.0f, 6, 5, kGrey);
        sheet.add("calIcon", std::move(c));
    }
    {
        Canvas c(44, 44);
        c.poly({{26, 2}, {8, 25}, {20, 25}, {16, 42}, {36, 17}, {24, 17}}, {255, 230, 60, 255});
        // The same six points as the fill, stroked afterwards so the outline lies over its edge;
        // keep both lists equal.
        c.polyline({{26, 2}, {8, 25}, {20, 25}, {16, 42}, {36, 17}, {24, 17}}, 2, kInk, true);
        sheet.add("turboIcon", std::move(c));
    }
    {
        Canvas c(44, 44);
        // The upper half of an ellipse forms the shackle and two short lines extend it downwards.
        // The body is painted afterwards to cover their ends.
        c.arc(22, 18, 10, 11, kPi, 2 * kPi, 5, {90, 90, 100, 255});
        c.line({12, 18}, {12, 22}, 5, {90, 90, 100, 255});
        c.line({32, 18}, {32, 22}, 5, {90, 90, 100, 255});
        c.roundRect(7, 20, 30, 22, 4, {230, 180, 40, 255});
        c.circle(22, 30, 3, kInk);
        sheet.add("lockIcon", std::move(c));
    }
    {
        Canvas c(36, 36);
        c.circle(18, 18, 16, kWhite);
        c.circle(18, 18, 14, kRed);
        c.roundRect(16, 8, 4, 13, 2, kWhite);
        c.circle(18, 26, 2.2f, kWhite);
        sheet.add("iconBubble", std::move(c));
    }
    sheet.add("jianTou", iconCanvas(pArrowRight, kGreen, 48));

    // The name keeps the catalogue's own id even where prop repeats a drawing.
    for (int id : catalogue.props) sheet.add("DaoJu" + std::to_string(id), prop(id));
}

} // namespace art
