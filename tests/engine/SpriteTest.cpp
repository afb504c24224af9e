/*
 * Checks that a sprite takes its size and picture from a cached frame, and how position, anchor,
 * flipping, scale and rotation place it. Frames are registered with addFrame() before a sprite
 * asks for them by name. Placement is read from the bounding box, from world conversions, or from
 * the transform recorded when the tree is drawn. The y axis points up and rotation is clockwise.
 */
#include "engine/Actions.h"
#include "engine/Sprite.h"

#include "TestFrames.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace pel::test {
namespace {

using SpriteTest = NodeTest;

TEST_F(SpriteTest, ContentSizeFollowsTheFrameShown) {
    addFrame("chef", 60, 90);
    addFrame("chefBack", 64, 96);
    auto sprite = Sprite::create("chef");
    EXPECT_EQ(sprite->getContentSize(), Size(60, 90));
    EXPECT_EQ(sprite->displayFrameName(), "chef");

    // Called through the base class, which offers setDisplayFrame() without the caller knowing
    // that the node is a Sprite.
    FrameDisplay& display = *sprite;
    EXPECT_TRUE(display.setDisplayFrame("chefBack"));
    EXPECT_EQ(sprite->getContentSize(), Size(64, 96));

    // A frame replaced in the cache later does not change what the sprite already shows.
    addFrame("chefBack", 10, 10);
    EXPECT_EQ(sprite->getSpriteFrame()->sourceSize, Size(64, 96));
}

TEST_F(SpriteTest, UnknownFrameGivesAnEmptySpriteOrKeepsTheOldFrame) {
    testing::internal::CaptureStderr();
    auto empty = Sprite::create("noSuchFrame");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("'noSuchFrame'"), std::string::npos) << logged;
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSpriteFrame(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size());

    addFrame("table", 128, 64);
    auto sprite = Sprite::create("table");
    setLogQuiet(true);
    // A failed change reports false and leaves the sprite as it was, name and size included.
    EXPECT_FALSE(sprite->setDisplayFrame("noSuchFrame"));
    EXPECT_EQ(sprite->displayFrameName(), "table");
    EXPECT_EQ(sprite->getContentSize(), Size(128, 64));

    RecordingRenderer r;
    r.drawTree(*empty);
    EXPECT_TRUE(r.calls().empty());

    // An empty sprite given its frame later (by an animation) sits like any other sprite.
    auto later = Sprite::create();
    later->setPosition(200, 100);
    ASSERT_TRUE(later->setDisplayFrame("table"));
    // The size arrives after the position, and the box is still centred on it: 200 - 64 = 136 and
    // 100 - 32 = 68.
    EXPECT_EQ(later->getBoundingBox(), Rect(136, 68, 128, 64));
}

TEST_F(SpriteTest, DrawsItsFrameTintedWithColourAndOpacity) {
    addFrame("dish", 40, 30);
    auto parent = Node::create();
    parent->setOpacity(128);
    auto sprite = Sprite::create("dish");
    sprite->setColor({255, 0, 0});
    sprite->setPosition(100, 50);
    parent->addChild(sprite);

    RecordingRenderer r;
    r.drawTree(*parent);
    ASSERT_EQ(r.calls().size(), 1u);
    const auto& call = r.calls()[0];
    EXPECT_EQ(call.name, "dish");
    // The sprite's own colour stays as set; only the alpha takes in the parent's opacity, 255 ×
    // 128 / 255 = 128.
    EXPECT_EQ(call.color, (Color4B{255, 0, 0, 128}));
    // Anchored at its centre: node space (0, 0) lies half the size left of and below the position.
    EXPECT_EQ(call.world.apply({0, 0}), Vec2(80, 35));
}

TEST_F(SpriteTest, FlippedXMirrorsThePictureInsideItsOwnBox) {
    addFrame("waiter", 40, 80);
    auto sprite = Sprite::create("waiter");
    sprite->setPosition(100, 100);
    sprite->setFlippedX(true);
    // Flipping turns the picture and not the node, so the box is that of an unflipped sprite: 100
    // - 20 = 80 and 100 - 40 = 60.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(80, 60, 40, 80));

    RecordingRenderer r;
    r.drawTree(*sprite);
    ASSERT_EQ(r.calls().size(), 1u);
    const Transform& t = r.calls()[0].world;
    EXPECT_EQ(t.apply({0, 0}), Vec2(120, 60)); // the picture's left edge lands on the box's right edge
    EXPECT_EQ(t.apply({40, 0}), Vec2(80, 60));
}

TEST_F(SpriteTest, BoundingBoxOfAMirroredSprite) {
    addFrame("stove", 40, 20);
    struct Case {
        Vec2 anchor;
        float scaleX;
        float rotation;
        Rect box;
    };
    // Every sprite is 40 × 20 and stands at (100, 50). In the last case mirroring makes it span
    // -40 to 0 across and 0 to 20 up from the anchor. The clockwise quarter turn maps (x, y) to
    // (y, -x), giving 0 to 20 across and 0 to 40 up, hence the box (100, 50, 20, 40).
    const Case cases[] = {
        {{0.5f, 0.5f}, 1, 0, {80, 40, 40, 20}},
        {{0.5f, 0.5f}, -1, 0, {80, 40, 40, 20}}, // mirrored about its centre: the same box
        {{0, 0}, -1, 0, {60, 50, 40, 20}},       // mirrored about its left edge: the box flips left
        {{0, 0}, -2, 0, {20, 50, 80, 20}},
        {{0, 0}, -1, 90, {100, 50, 20, 40}},     // then turned a quarter clockwise
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::create("stove");
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(100, 50);
        sprite->setScaleX(c.scaleX);
        sprite->setRotation(c.rotation);
        Rect box = sprite->getBoundingBox();
        // Compared with a tolerance because the sine and cosine of the rotation are rounded.
        EXPECT_NEAR(box.minX(), c.box.minX(), 1e-3) << c.scaleX << " " << c.rotation;
        EXPECT_NEAR(box.minY(), c.box.minY(), 1e-3) << c.scaleX << " " << c.rotation;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3) << c.scaleX << " " << c.rotation;
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3) << c.scaleX << " " << c.rotation;
    }
}

TEST_F(SpriteTest, MirroringANodeMirrorsItsChildren) {
    addFrame("body", 40, 80);
    addFrame("head", 20, 20);
    auto container = Node::create();
    container->setPosition(200, 0);
    container->setScaleX(-1);
    auto head = Sprite::create("head");
    head->setPosition(15, 90);
    container->addChild(head);
    // In the container the head spans 15 - 10 = 5 to 25 across and starts at 90 - 10 = 80.
    // Mirrored about x = 200, those edges land at 195 and 175.
    EXPECT_EQ(head->convertToWorldSpace({0, 0}), Vec2(195, 80)); // the head's left edge now points right
    EXPECT_EQ(head->convertToWorldSpace({20, 0}), Vec2(175, 80));
}

TEST_F(SpriteTest, FrameAnimationShowsItsFramesOnTheSprite) {
    addFrame("walk0", 40, 80);
    addFrame("walk1", 40, 80);
    addFrame("stand", 40, 80);
    auto sprite = Sprite::create("stand");
    // The sprite joins the running scene so that run() advances its action.
    scene->addChild(sprite);
    auto walk = std::make_shared<Animation>();
    walk->frames = {"walk0", "walk1"};
    walk->delayPerFrame = 0.25f;
    walk->restoreOriginalFrame = true;
    sprite->runAction(Animate::create(walk));
    // The checks fall at 0.1, 0.35 and 0.6 s, well away from the changes at 0.25 and 0.5 s, so
    // rounding of frame times cannot alter the result. At 0.6 s the animation is over and the
    // frame shown before it is back.
    run(0.1f);
    EXPECT_EQ(sprite->displayFrameName(), "walk0");
    run(0.25f);
    EXPECT_EQ(sprite->displayFrameName(), "walk1");
    run(0.25f);
    EXPECT_EQ(sprite->displayFrameName(), "stand");
}

} // namespace
} // namespace pel::test
