/*
 * Checks how transforms compose, invert and map rectangles, on matrices small enough to work by
 * hand.
 */
#include "engine/Geometry.h"

#include <gtest/gtest.h>

using pel::Rect;
using pel::Transform;
using pel::Vec2;

TEST(Geometry, TransformComposesAndInverts) {
    Transform move{1, 0, 0, 1, 10, 20};
    Transform scale{2, 0, 0, 3, 0, 0};
    // The right-hand transform applies first: (1, 1) scales to (2, 3), then moves to (12, 23).
    Vec2 p = (move * scale).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    Vec2 back = (move * scale).inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(Geometry, MirroredRectStaysPositive) {
    Transform mirror{-1, 0, 0, 1, 0, 0};
    // The span from 10 to 40 mirrors to -40 to -10, so the origin becomes -40 and the width stays
    // 30.
    Rect r = mirror.applyToRect({10, 0, 30, 5});
    EXPECT_EQ(r, Rect(-40, 0, 30, 5));
}
