// Characters: heads (front, back, eyes closed) and bodies for every act, front and back views.
// Front views face down-right; the game mirrors them for the other facings.

#include "Art.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const RGBA kInk{45, 32, 30, 255};
// Width of the outline left visible around a filled shape.
constexpr float kInkW = 1.3f;

// The ink shape is the fill grown by kInkW on each side, radius included, so the rim keeps its
// width round the corners. The fill must come second or the ink would hide it.
void inkRoundRect(Canvas& c, float x, float y, float w, float h, float r, RGBA fill) {
    c.roundRect(x - kInkW, y - kInkW, w + 2 * kInkW, h + 2 * kInkW, r + kInkW, kInk);
    c.roundRect(x, y, w, h, r, fill);
}
void inkCircle(Canvas& c, float x, float y, float r, RGBA fill) {
    c.circle(x, y, r + kInkW, kInk);
    c.circle(x, y, r, fill);
}
// The line width is a full width, so the rim is added twice, once for each side.
void inkLimb(Canvas& c, P a, P b, float w, RGBA fill) {
    c.line(a, b, w + 2 * kInkW, kInk);
    c.line(a, b, w, fill);
}
// An arbitrary polygon can't simply be grown, so the outline is stroked at double width along the
// edge and the fill then covers its inner half, leaving kInkW outside.
void inkPoly(Canvas& c, const std::vector<P>& pts, RGBA fill) {
    c.polyline(pts, 2 * kInkW, kInk, true);
    c.poly(pts, fill);
}

// ---- heads ----

struct HeadLook {
    // The accent colours the cap of male style 3 and the hair clip of female styles 1 and 3.
    RGBA skin, hair, accent;
    // Runs from 0 to 4; the same number means a different hairstyle depending on female.
    int style = 0;
    bool female = false, glasses = false, beard = false;
};

// The newbie guide's own face: an old hand with grey hair, a beard and glasses, under a cap.
constexpr int kGuideHead = 341;

// The look depends on the id alone, so the separate views of a head match. For 307, n is 7 and the
// hundreds digit 3 makes it female: skin (35 + 3) % 3 = 2, hair (49 + 1) % 6 = 2, accent 7 % 4 = 3
// and style 7 % 5 = 2, a ponytail.
HeadLook headLook(int id) {
    // This has to come before the general rule, under which 341 would count as a female head.
    if (id == kGuideHead) return {{238, 196, 158, 255}, {190, 186, 180, 255}, {70, 120, 90, 255}, 3, false, true, true};
    static const RGBA skins[] = {{250, 214, 180, 255}, {238, 196, 158, 255}, {214, 166, 128, 255}};
    static const RGBA hairs[] = {{34, 28, 30, 255},  {76, 48, 30, 255},   {120, 72, 38, 255},
                                 {150, 60, 40, 255}, {60, 52, 70, 255},   {170, 165, 160, 255}};
    static const RGBA accents[] = {{220, 60, 70, 255}, {60, 130, 210, 255}, {240, 180, 40, 255}, {120, 190, 90, 255}};
    int n = id % 100;
    HeadLook look;
    look.female = id / 100 == 3;
    look.skin = skins[(n * 5 + id / 100) % 3];
    look.hair = hairs[(n * 7 + (look.female ? 1 : 0)) % 6];
    look.accent = accents[n % 4];
    look.style = n % 5;
    look.glasses = !look.female && n % 6 == 0;
    // Picks n = 4, 13, 22 and so on, male heads only.
    look.beard = !look.female && n % 9 == 4;
    return look;
}

constexpr float kHx = 22, kHy = 23, kHr = 14; // face circle in the 44 x 44 head picture

// The hair cap over the top of the head, with a fringe whose height varies across the face.
std::vector<P> hairCap(float fringeLeft, float fringeRight, float grow) {
    std::vector<P> pts;
    for (int i = 0; i <= 20; ++i) {
        // With y pointing down, angles from pi to 2 pi trace the upper half, from left to right
        // over the crown.
        float a = kPi + kPi * i / 20;
        pts.push_back({kHx + (kHr + grow) * std::cos(a), kHy + (kHr + grow) * std::sin(a) + 1});
    }
    // The fringe runs back from right to left, so the outline closes without crossing itself.
    for (int i = 0; i <= 6; ++i) {
        float t = i / 6.0f;
        float x = kHx + kHr + grow - t * 2 * (kHr + grow);
        // The fringe offsets are pixels, larger meaning lower on the face. hairCap(-1, 3, ...)
        // starts at y = 22 on the right and ends at 18 on the left, with odd points 1.5 lower for
        // a jagged edge.
        float y = kHy - 4 + fringeRight + (fringeLeft - fringeRight) * t + ((i % 2) ? 1.5f : 0);
        pts.push_back({x, y});
    }
    return pts;
}

// Drawn before the ears and face, which then cover its middle. Style 1 has nothing here because
// its bun is added with the top hair.
void drawHairBehind(Canvas& c, const HeadLook& k, bool back) {
    if (!k.female) return;
    if (k.style == 0) inkRoundRect(c, kHx - kHr - 1.5f, kHy - 6, 2 * kHr + 3, 24, 8, k.hair);       // long
    if (k.style == 4) inkRoundRect(c, kHx - kHr - 2, kHy - 8, 2 * kHr + 4, 19, 8, k.hair);          // bob
    // From the front the ponytail hangs on the left, away from the side the face looks to; from
    // behind it is centred.
    if (k.style == 2) inkCircle(c, back ? kHx : kHx - kHr + 1, kHy + (back ? 12 : 6), 5.5f, k.hair); // ponytail
    if (k.style == 3) {                                                                           // pigtails
        inkCircle(c, kHx - kHr - 1, kHy + 6, 5, k.hair);
        inkCircle(c, kHx + kHr + 1, kHy + 6, 5, k.hair);
    }
}

// Only front views reach this; drawHead paints the back of the head itself and returns first.
void drawHairTop(Canvas& c, const HeadLook& k) {
    if (k.female) {
        // The bun goes first so that the hair cap overlaps its lower edge.
        if (k.style == 1) inkCircle(c, kHx, kHy - kHr - 2, 6, k.hair); // bun
        inkPoly(c, hairCap(-1, 3, 1.2f), k.hair);
        if (k.style % 2 == 1) c.circle(kHx + 9, kHy - 10, 2.6f, k.accent); // hair clip
        return;
    }
    switch (k.style) {
    case 0: inkPoly(c, hairCap(0, 0, 1.0f), k.hair); break;
    case 1: inkPoly(c, hairCap(3, -3, 1.0f), k.hair); break;
    case 2:
        // The spikes reach up to y = 3 and have their bases at y = 13, where the hair cap drawn
        // afterwards hides them.
        for (int i = 0; i < 4; ++i) {
            float x = kHx - 10 + i * 6.5f;
            inkPoly(c, {{x - 4, kHy - 10}, {x + 2, kHy - kHr - 6}, {x + 4, kHy - 10}}, k.hair);
        }
        inkPoly(c, hairCap(1, 1, 1.0f), k.hair);
        break;
    case 3: { // cap with a brim towards the facing side
        RGBA cap = k.accent;
        inkPoly(c, hairCap(-2, -2, 1.5f), cap);
        inkPoly(c, {{kHx + 4, kHy - 8}, {kHx + 19, kHy - 6}, {kHx + 18, kHy - 3}, {kHx + 4, kHy - 4}}, shade(cap, 0.8f));
        break;
    }
    default:
        for (int i = 0; i < 6; ++i) inkCircle(c, kHx - 12 + i * 4.8f, kHy - 10 - (i % 2) * 2.5f, 4.2f, k.hair);
        // The second pass has no ink, so it wipes out the outlines between neighbouring curls and
        // leaves a rim round the whole clump.
        for (int i = 0; i < 6; ++i) c.circle(kHx - 12 + i * 4.8f, kHy - 10 - (i % 2) * 2.5f, 4.2f, k.hair);
        break;
    }
}

// Parts are layered from back to front. 'T' gives the back view, 'X' the front with closed eyes,
// and other values the front with open eyes.
Canvas drawHead(int id, char view) {
    HeadLook k = headLook(id);
    Canvas c(44, 44);
    bool back = view == 'T';
    drawHairBehind(c, k, back);
    // ears, then the face
    inkCircle(c, back ? kHx + kHr - 1 : kHx - kHr + 1, kHy + 1, 3.2f, k.skin);
    if (back) inkCircle(c, kHx - kHr + 1, kHy + 1, 3.2f, k.skin);
    inkCircle(c, kHx, kHy, kHr, k.skin);
    if (back) {
        // the back of the head: hair over nearly all of it
        std::vector<P> pts;
        for (int i = 0; i <= 24; ++i) {
            // The arc runs from 0.85 pi to 2.15 pi, over the crown and a little below the middle
            // on both sides.
            float a = kPi * 0.85f + kPi * 1.3f * i / 24;
            pts.push_back({kHx + (kHr + 1.2f) * std::cos(a), kHy + (kHr + 1.2f) * std::sin(a)});
        }
        // These two points form the nape and set how far down the hair reaches.
        pts.push_back({kHx + 8, kHy + (k.female ? 10 : 7)});
        pts.push_back({kHx - 8, kHy + (k.female ? 10 : 7)});
        // Male style 3 wears a cap, so its back takes the cap's colour instead of the hair's.
        inkPoly(c, pts, k.female || k.style != 3 ? k.hair : k.accent);
        // Bun and clip are repeated here because drawHairTop is not called for this view. The bun
        // now comes after the hair, so it lies on top of it.
        if (k.female && k.style == 1) inkCircle(c, kHx, kHy - kHr - 2, 6, k.hair);
        if (k.female && k.style % 2 == 1) c.circle(kHx - 6, kHy - 9, 2.6f, k.accent);
        return c;
    }
    drawHairTop(c, k);
    // the face looks down-right: features sit right of centre
    const float ex1 = kHx - 1, ex2 = kHx + 7.5f, ey = kHy + 1;
    if (view == 'X') {
        // Angles from pi to 2 pi are the upper half of the ellipse, so the closed lids arch
        // upwards.
        c.arc(ex1, ey + 1, 2.4f, 1.8f, kPi, 2 * kPi, 1.4f, kInk);
        c.arc(ex2, ey + 1, 2.4f, 1.8f, kPi, 2 * kPi, 1.4f, kInk);
    } else {
        c.ellipse(ex1, ey, 1.7f, 2.2f, kInk);
        c.ellipse(ex2, ey, 1.7f, 2.2f, kInk);
        c.circle(ex1 + 0.6f, ey - 0.8f, 0.6f, {255, 255, 255, 255});
        c.circle(ex2 + 0.6f, ey - 0.8f, 0.6f, {255, 255, 255, 255});
    }
    if (k.glasses) {
        RGBA rim{40, 40, 50, 255};
        // The rims are strokes with no filling, which keeps the eyes already painted visible.
        c.arc(ex1, ey, 3.8f, 3.4f, 0, 2 * kPi, 1.1f, rim);
        c.arc(ex2, ey, 3.8f, 3.4f, 0, 2 * kPi, 1.1f, rim);
        c.line({ex1 + 3.8f, ey}, {ex2 - 3.8f, ey}, 1.1f, rim);
    }
    // An alpha of 110 lets the skin colour show through the blush.
    c.circle(kHx - 5, kHy + 6, 2.4f, {240, 120, 120, 110});
    c.circle(kHx + 12, kHy + 6, 2.0f, {240, 120, 120, 110});
    if (k.beard) {
        std::vector<P> pts;
        for (int i = 0; i <= 12; ++i) {
            float a = kPi * 0.05f + kPi * 0.9f * i / 12;
            pts.push_back({kHx + 2 + (kHr - 1) * std::cos(a), kHy + 1 + (kHr - 1) * std::sin(a)});
        }
        // This one point below the ends of the arc pulls the beard's top edge down at the mouth.
        pts.push_back({kHx + 4, kHy + 6});
        c.poly(pts, k.hair);
    }
    // The mouth comes last so that a beard does not cover it.
    c.arc(kHx + 4, kHy + 6, 3.6f, 2.6f, kPi * 0.15f, kPi * 0.85f, 1.5f, {150, 50, 50, 255});
    return c;
}

// ---- bodies ----

struct Outfit {
    // The shoe colour is used by outfits that give only top and bottom.
    RGBA top, bottom, shoes{50, 40, 40, 255};
    // With a dress, bottom colours the legs that show below the hem.
    bool dress = false;
};

Outfit outfitFor(int body) {
    switch (body) {
    case 101: return {{118, 118, 134, 255}, {62, 62, 74, 255}};
    case 301: return {{238, 122, 164, 255}, {250, 226, 210, 255}, {160, 60, 90, 255}, true};
    case 501: return {{208, 58, 58, 255}, {250, 220, 190, 255}, {70, 40, 40, 255}, true};
    case 502: return {{48, 160, 160, 255}, {52, 52, 66, 255}};
    case 701: return {{62, 112, 204, 255}, {56, 56, 68, 255}};
    case 702: return {{72, 152, 92, 255}, {112, 82, 52, 255}};
    default: {
        // drawBody asks for the outfit again for each picture, so the seed comes from the body
        // number alone and carries nothing over between frames.
        Noise n(static_cast<uint32_t>(body) * 2654435761u);
        return {rgb(n.range(60, 220), n.range(60, 220), n.range(60, 220)), {60, 60, 70, 255}};
    }
    }
}

// The index is the act number that poseFor switches on, and the text becomes part of the picture's
// name, so the order must agree with both poseFor and kActFrames.
const char* kActs[] = {"Stop", "Moving", "Eating", "Delivering", "Cooking", "Sitting", "Pay"};
// poseFor uses the frame as an index into its own tables, so raising a count here means extending
// the table for that act.
const int kActFrames[] = {1, 4, 3, 4, 3, 1, 2};

// A pose: where hands and feet go, in the 48 x 56 body picture (bottom centre on the ground).
struct Pose {
    bool sitting = false;
    float bob = 0;                 // whole body raised
    float stepL = 0, stepR = 0;    // feet forward (+) or back (-)
    // Hand positions are given for a standing body; drawBody shifts them for bobbing and sitting.
    P handBack{12, 26}, handFront{37, 26};
    bool apron = false, towel = false, chopsticks = false, coin = false, spatula = false, bowl = false;
};

// The frame counts from 0 and must stay below kActFrames[act]. Act 0 keeps the default pose.
Pose poseFor(int act, int frame) {
    Pose p;
    // One walking cycle: neutral, one foot forward, neutral, the other foot forward.
    static const float swing[] = {0, 4, 0, -4};
    switch (act) {
    case 1: // walking
        p.stepL = swing[frame];
        p.stepR = -swing[frame];
        // The body rises on the odd frames, when the feet are apart.
        p.bob = frame % 2 ? 1 : 0;
        p.handBack = {12 - swing[frame] * 0.6f, 26};
        p.handFront = {37 + swing[frame] * 0.6f, 26};
        break;
    case 2: { // eating, seated
        p.sitting = true;
        // The hand lifts from y = 25 to the mouth at 16, then comes partway down to 21.
        static const P hands[] = {{34, 25}, {31, 16}, {33, 21}};
        p.handFront = hands[frame];
        p.handBack = {16, 30};
        p.chopsticks = p.bowl = true;
        break;
    }
    case 3: // carrying a dish: arms forward, a waiter's towel over the arm
        p.stepL = swing[frame];
        p.stepR = -swing[frame];
        p.bob = frame % 2 ? 1 : 0;
        p.handBack = {33, 19};
        p.handFront = {42, 18};
        p.towel = true;
        break;
    case 4: { // cooking: apron, the spatula stirs
        static const float stir[] = {-3, 0, 3};
        p.apron = p.spatula = true;
        p.handFront = {41, 20 + stir[frame]};
        // The other hand moves half as far the opposite way: as the spatula hand goes 17, 20, 23,
        // this one goes 23.5, 22, 20.5.
        p.handBack = {34, 22 - stir[frame] * 0.5f};
        break;
    }
    case 5: // sitting
        p.sitting = true;
        p.handBack = {18, 33};
        p.handFront = {32, 33};
        break;
    case 6: // paying: a coin held out
        p.coin = true;
        p.handFront = frame == 0 ? P{42, 20} : P{43, 15};
        break;
    default: break;
    }
    return p;
}

// Painting order does the work of depth here: legs first, then for a front view the far arm, the
// torso, the near arm and what it holds.
Canvas drawBody(int body, int act, char view, int frame) {
    Canvas c(48, 56);
    Outfit o = outfitFor(body);
    Pose p = poseFor(act, frame);
    bool back = view == 'T';
    RGBA skin{246, 206, 170, 255};
    // y grows downwards, so subtracting bob raises the body. Sitting lowers the shoulders by 5.
    const float top = (p.sitting ? 8.0f : 3.0f) - p.bob;
    const float waist = p.sitting ? 38.0f : 33.0f - p.bob;
    const P shoulderBack{15, top + 6}, shoulderFront{33, top + 6};

    // Returns the hand's final place so that held things can be attached to it. In the second
    // eating frame the hand's y goes from 16 to 23 because a seated body adds 7.
    auto arm = [&](P shoulder, P hand) {
        P h{hand.x, hand.y - p.bob + (p.sitting ? 7 : 0)};
        inkLimb(c, shoulder, h, 6.5f, shade(o.top, back ? 0.85f : 0.92f));
        inkCircle(c, h.x, h.y, 2.8f, skin);
        return h;
    };
    auto legs = [&]() {
        if (p.sitting && back) { // seen from behind the seat: only the shins show below it
            inkRoundRect(c, 17, waist + 4, 6, 11, 3, shade(o.bottom, 0.85f));
            inkRoundRect(c, 26, waist + 4, 6, 11, 3, o.bottom);
            return;
        }
        if (p.sitting) { // side on: thighs straight out in front, knees bent, shins down to the floor
            // The far leg goes first in a darker shade, and the near leg, shifted slightly, then
            // overlaps it. Each thigh is painted after its shin to cover the knee.
            inkRoundRect(c, 27, waist + 1, 7, 15, 3, shade(o.bottom, 0.85f));
            inkRoundRect(c, 16, waist - 3, 25, 8, 3, shade(o.bottom, 0.85f));
            inkRoundRect(c, 36, waist + 2, 7, 14, 3, o.bottom);
            inkRoundRect(c, 18, waist - 1, 26, 8, 3, o.bottom);
            c.ellipse(33, 54, 4.5f, 2.2f, o.shoes);
            c.ellipse(42, 54, 4.5f, 2.2f, o.shoes);
            return;
        }
        // Under a skirt the legs can start lower, as the hem reaches down to waist + 10. Trousers
        // start above the waist so the torso overlaps them.
        float legTop = o.dress ? waist + 4 : waist - 2;
        // The feet stay at y = 51 whatever the bob, so a raised body stretches the legs instead of
        // lifting off the ground. A swing of 4 moves a foot 2.8 pixels.
        inkLimb(c, {20, legTop}, {20 + p.stepL * 0.7f, 51}, 7, shade(o.bottom, 0.88f));
        inkLimb(c, {28, legTop}, {28 + p.stepR * 0.7f, 51}, 7, o.bottom);
        c.ellipse(21 + p.stepL * 0.7f, 53, 5, 2.4f, o.shoes);
        c.ellipse(29 + p.stepR * 0.7f, 53, 5, 2.4f, o.shoes);
    };
    auto torso = [&]() {
        if (o.dress && p.sitting && !back) { // the skirt lies over the lap
            inkPoly(c, {{15, top + 4}, {33, top + 4}, {36, waist - 4}, {45, waist}, {45, waist + 6}, {13, waist + 6}}, o.top);
            inkRoundRect(c, 14, top, 20, waist - top - 2, 7, o.top);
        } else if (o.dress) {
            float hem = p.sitting ? waist + 4 : waist + 10;
            inkPoly(c, {{15, top + 4}, {33, top + 4}, {37, hem}, {11, hem}}, o.top);
            // The bodice is painted over the skirt to hide the seam at the waist.
            inkRoundRect(c, 14, top, 20, waist - top - 2, 7, o.top);
        } else {
            inkRoundRect(c, 13, top, 22, waist - top + 2, 7, o.top);
        }
        if (back) {
            c.line({24, top + 4}, {24, waist - 2}, 1, shade(o.top, 0.75f));
            if (p.apron) { // apron strings tied at the back
                c.line({13, waist - 7}, {35, waist - 7}, 2, {245, 245, 245, 255});
                c.circle(24, waist - 7, 2.5f, {245, 245, 245, 255});
            }
            // Leaving here keeps the collar, buttons, bib and belt off the back view.
            return;
        }
        if (p.apron) {
            inkRoundRect(c, 16, top + 7, 17, waist - top + (p.sitting ? 2 : 6), 3, {248, 248, 248, 255});
            c.line({17, top + 4}, {31, top + 4}, 2.5f, {210, 50, 50, 255}); // neckerchief
        } else {
            c.poly({{20, top}, {28, top}, {24, top + 7}}, {250, 250, 250, 255}); // collar
            for (int i = 0; i < 3; ++i) c.circle(25, top + 11 + i * 6, 1.1f, shade(o.top, 0.6f));
        }
        if (!o.dress) c.rect(13.5f, waist - 4, 21, 2.5f, shade(o.bottom, 0.7f)); // belt
    };

    legs();
    if (back) { // seen from behind, the arms are in front of the body
        // Painted before the torso, the arms are partly hidden by the back. The return below also
        // skips the bowl, towel, chopsticks, spatula and coin, so held things appear only from the
        // front.
        arm(shoulderBack, {p.handBack.x, p.handBack.y - 2});
        arm(shoulderFront, {p.handFront.x - 2, p.handFront.y - 2});
        torso();
        return c;
    }
    P hb = arm(shoulderBack, p.handBack);
    if (p.bowl) {
        // An ink ellipse one pixel larger serves as the rim. The bowl belongs to the far hand, so
        // it goes in before the torso and near arm.
        c.ellipse(hb.x + 2, hb.y - 3, 6, 4, kInk);
        c.ellipse(hb.x + 2, hb.y - 3, 5, 3, {250, 250, 250, 255});
        c.ellipse(hb.x + 2, hb.y - 5, 4, 1.5f, {240, 230, 200, 255});
    }
    torso();
    P hf = arm(shoulderFront, p.handFront);
    // The towel hangs from the shoulder height and does not follow the hand.
    if (p.towel) inkRoundRect(c, 34, top + 13, 6, 12, 2, {250, 250, 250, 255});
    if (p.chopsticks) {
        c.line({hf.x, hf.y}, {hf.x - 7, hf.y - 9}, 1.2f, {150, 100, 50, 255});
        c.line({hf.x + 1, hf.y}, {hf.x - 5, hf.y - 10}, 1.2f, {150, 100, 50, 255});
    }
    if (p.spatula) {
        c.line({hf.x, hf.y}, {hf.x + 5, hf.y - 9}, 1.8f, {90, 60, 40, 255});
        c.rect(hf.x + 3, hf.y - 14, 5, 5, {170, 170, 180, 255});
    }
    if (p.coin) inkCircle(c, hf.x + 3, hf.y - 3, 3.8f, {250, 200, 40, 255});
    return c;
}

} // namespace

void drawCharacters(Sheet& sheet, const Catalogue& catalogue) {
    // Sets drop repeated ids, so a number that is both built in and in the catalogue is drawn
    // once.
    std::set<int> heads;
    for (int id = 101; id <= 130; ++id) heads.insert(id);
    for (int id = 301; id <= 330; ++id) heads.insert(id);
    // Ids above 330 are folded down by 30, so 345 becomes 315. A catalogue 341 becomes 311 as
    // well, which is why the guide's head is inserted separately.
    for (int id : catalogue.heads) heads.insert(id > 330 ? id - 30 : id);
    heads.insert(kGuideHead);
    std::set<int> bodies{101, 301, 501, 502, 701, 702};
    bodies.insert(catalogue.bodies.begin(), catalogue.bodies.end());

    char name[64];
    for (int id : heads) {
        for (char view : {'B', 'T', 'X'}) {
            std::snprintf(name, sizeof name, "head%d%c.png", id, view);
            sheet.add(name, drawHead(id, view));
        }
    }
    for (int body : bodies) {
        for (int act = 0; act < 7; ++act) {
            for (char view : {'T', 'B'}) {
                // The frame counts add up to 18, so each body gets 36 pictures over its two views.
                for (int f = 0; f < kActFrames[act]; ++f) {
                    // Names count frames from 1 while drawBody counts from 0: the first walking
                    // frame of body 101 from behind is body101MovingT1.png.
                    std::snprintf(name, sizeof name, "body%d%s%c%d.png", body, kActs[act], view, f + 1);
                    sheet.add(name, drawBody(body, act, view, f));
                }
            }
        }
    }
}

} // namespace art
