/*
 * Checks what colour layers and draw nodes hand to the renderer. Each test builds a small tree,
 * draws it into a RecordingRenderer and compares the recorded calls, so no pixels are involved.
 * Opacity is applied at draw time: a shape's alpha is multiplied by the node's opacity, including
 * that of its parents, and divided by 255.
 */
#include "engine/ColorLayer.h"
#include "engine/DrawNode.h"

#include "TestFrames.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace pel::test {
namespace {

using ShapeNodesTest = NodeTest;
using Kind = RecordingRenderer::Kind;

TEST_F(ShapeNodesTest, ColorLayerCoversTheVisibleAreaWithItsColour) {
    Director::get().setFrameSize({720, 1440});
    // The layer takes its size when it is created: restoring the frame size on the next line does
    // not change it. A 720 × 1440 frame shown 640 units wide is 1440 × 640 / 720 = 1280 units
    // high.
    auto dim = ColorLayer::create({0, 0, 0, 192});
    Director::get().setFrameSize(Director::kDesignSize);
    EXPECT_EQ(dim->getContentSize(), Size(640, 1280));

    auto parent = Node::create();
    parent->setOpacity(128);
    parent->addChild(dim);
    RecordingRenderer r;
    r.drawTree(*parent);
    const auto polys = r.callsOf(Kind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].points, (std::vector<Vec2>{{0, 0}, {640, 0}, {640, 1280}, {0, 1280}}));
    // 192 × 128 / 255 = 96.4, which is stored as 96.
    EXPECT_EQ(polys[0].color, (Color4B{0, 0, 0, 96})); // its alpha cascades with the parent's opacity
    EXPECT_EQ(polys[0].width, 0);

    auto small = ColorLayer::create({10, 20, 30, 255}, {50, 60});
    EXPECT_EQ(small->getContentSize(), Size(50, 60));
}

TEST_F(ShapeNodesTest, DrawNodeDrawsItsShapesInOrderUntilCleared) {
    auto chart = DrawNode::create();
    chart->drawSolidRect({0, 0}, {10, 20}, {255, 0, 0, 255});
    chart->drawRect({0, 0}, {10, 20}, {0, 255, 0, 255}, 2);
    chart->drawLine({0, 0}, {5, 5}, {0, 0, 255, 200}, 3);
    chart->drawSegment({1, 1}, {2, 2}, 4, {1, 2, 3, 255});
    chart->drawPolygon({{0, 0}, {1, 1}}, {}); // fewer than three corners: nothing
    // Set after the shapes were added, yet it applies to all of them, because the shapes keep
    // their own colours until they are drawn.
    chart->setOpacity(128);

    RecordingRenderer r;
    r.drawTree(*chart);
    // Five shapes were asked for, but the polygon with two corners leaves no call.
    ASSERT_EQ(r.calls().size(), 4u);
    const auto& solid = r.calls()[0];
    EXPECT_EQ(solid.kind, Kind::Polygon);
    EXPECT_EQ(solid.points, (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 20}, {0, 20}}));
    EXPECT_EQ(solid.color, (Color4B{255, 0, 0, 128}));
    EXPECT_EQ(solid.width, 0);
    const auto& outline = r.calls()[1];
    EXPECT_EQ(outline.color.a, 0); // outline only
    EXPECT_EQ(outline.width, 2);
    EXPECT_EQ(outline.border, (Color4B{0, 255, 0, 128}));
    const auto& line = r.calls()[2];
    EXPECT_EQ(line.kind, Kind::Line);
    EXPECT_EQ(line.points, (std::vector<Vec2>{{0, 0}, {5, 5}}));
    EXPECT_EQ(line.width, 3);
    // 200 × 128 / 255 = 100.4, stored as 100.
    EXPECT_EQ(line.color, (Color4B{0, 0, 255, 100}));
    // A segment is given by its radius, so 4 is recorded as a line width of 8.
    EXPECT_EQ(r.calls()[3].width, 8);

    chart->clear();
    r.clear();
    r.drawTree(*chart);
    EXPECT_TRUE(r.calls().empty());
}

TEST_F(ShapeNodesTest, HiddenSubtreesAreNotDrawn) {
    auto root = Node::create();
    auto hidden = DrawNode::create();
    hidden->drawLine({0, 0}, {1, 1}, {});
    hidden->setVisible(false);
    // Not hidden itself; it must be skipped because its parent is.
    auto child = DrawNode::create();
    child->drawLine({0, 0}, {1, 1}, {});
    hidden->addChild(child);
    root->addChild(hidden);
    RecordingRenderer r;
    r.drawTree(*root);
    EXPECT_TRUE(r.calls().empty());
}

} // namespace
} // namespace pel::test
