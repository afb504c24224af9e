// Notification bubbles: one per node, at its top-right corner, drawn just above it.

#include "UIFixture.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/UIIconBubbleHelper.h"

namespace pel::test {
namespace {

class BubbleTest : public UIFixture {};

// The bubble is a sibling of its node, not a child, so it shows up in the scene's own list of
// children.
TEST_F(BubbleTest, OneBubblePerNodeAtItsTopRightCornerAboveIt) {
    auto button = Sprite::create("ygBtn");
    button->setPosition(100, 100);
    scene->addChild(button, 4);
    UIIconBubbleHelper::castTo(button.get());
    UIIconBubbleHelper::castTo(button.get());
    Sprite* bubble = UIIconBubbleHelper::bubbleOf(button.get());
    ASSERT_NE(bubble, nullptr);
    // Two calls, yet only the button and one bubble: casting again must not add another.
    EXPECT_EQ(scene->getChildren().size(), 2u);
    EXPECT_EQ(bubble->getLocalZOrder(), 5);
    const Rect box = button->getBoundingBox();
    // On a sprite the bubble sits 10 inside the corner; on a label, further down, it sits 10 past
    // the right edge, clear of the text.
    EXPECT_EQ(bubble->getPosition(), Vec2(box.maxX() - 10, box.maxY() - 10));
    run(UIIconBubbleHelper::kPopSeconds);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1);

    auto label = Label::create("Staff", "font.ttf", 25);
    scene->addChild(label);
    UIIconBubbleHelper::castOrRemove(label.get(), true);
    const Rect text = label->getBoundingBox();
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(label.get())->getPosition(), Vec2(text.maxX() + 10, text.maxY() - 10));

    UIIconBubbleHelper::castOrRemove(button.get(), false);
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(button.get()), nullptr);
    // The button, the label and the label's bubble remain; removing one node's bubble leaves the
    // other's alone.
    EXPECT_EQ(scene->getChildren().size(), 3u);
    UIIconBubbleHelper::remove(button.get()); // nothing left to remove
    UIIconBubbleHelper::remove(label.get());
}

TEST_F(BubbleTest, ANewNodeWhereAnEndedOneStoodHasNoBubble) {
    auto old = Sprite::create("ygBtn");
    scene->addChild(old);
    UIIconBubbleHelper::castTo(old.get());
    // Kept only as a key for the lookup. The node is gone by then, so this pointer must not be
    // followed.
    const Node* address = old.get();
    scene->removeAllChildren();
    old.reset();
    EXPECT_EQ(UIIconBubbleHelper::bubbleOf(address), nullptr);
}

} // namespace
} // namespace pel::test
