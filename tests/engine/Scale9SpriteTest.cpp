/*
 * Checks how a nine-part sprite cuts up its frame and where it puts the parts. Where a frame is
 * needed the test registers it in the cache first, since create() looks it up by name. The parts
 * are then read either from slices() or from the calls a RecordingRenderer collects while drawing
 * the tree. The centre rectangle is given from the frame's top left corner, while the source and
 * dest rectangles count y upwards from the bottom.
 */
#include "engine/Scale9Sprite.h"

#include "TestFrames.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace pel::test {
namespace {

using Scale9SpriteTest = NodeTest;

TEST_F(Scale9SpriteTest, DrawsNinePartsStretchedToThePreferredSize) {
    // A 40 × 30 frame whose centre starts 5 px from the left and 8 px from the top and is 20 × 12 px:
    // caps left 5, right 15, top 8, bottom 10.
    addFrame("board", 40, 30);
    auto board = Scale9Sprite::create("board", Rect(5, 8, 20, 12), Size(100, 60));
    board->setAnchorPoint({0, 0});
    EXPECT_EQ(board->getContentSize(), Size(100, 60));

    RecordingRenderer r;
    r.drawTree(*board);
    const auto parts = r.callsOf(RecordingRenderer::Kind::FramePart);
    ASSERT_EQ(parts.size(), 9u);
    // Bottom row first (y up), left to right.
    const Rect source[9] = {{0, 0, 5, 10},   {5, 0, 20, 10},   {25, 0, 15, 10},
                            {0, 10, 5, 12},  {5, 10, 20, 12},  {25, 10, 15, 12},
                            {0, 22, 5, 8},   {5, 22, 20, 8},   {25, 22, 15, 8}};
    // The caps keep their size and the centre takes the rest: 100 - 5 - 15 = 80 wide and 60 - 8 -
    // 10 = 42 high. The right column therefore starts at 85 and the top row at 52.
    const Rect dest[9] = {{0, 0, 5, 10},   {5, 0, 80, 10},   {85, 0, 15, 10},
                          {0, 10, 5, 42},  {5, 10, 80, 42},  {85, 10, 15, 42},
                          {0, 52, 5, 8},   {5, 52, 80, 8},   {85, 52, 15, 8}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(parts[i].name, "board");
        EXPECT_EQ(parts[i].source, source[i]) << "part " << i;
        EXPECT_EQ(parts[i].dest, dest[i]) << "part " << i;
    }
}

TEST_F(Scale9SpriteTest, CapsShrinkWhenThePreferredSizeIsSmallerThanThem) {
    addFrame("bubble", 40, 40);
    // The height of 40 still holds both caps and the 20 unit centre, so three rows of two columns
    // remain.
    auto bubble = Scale9Sprite::create("bubble", Rect(10, 10, 20, 20), Size(10, 40));
    const auto slices = bubble->slices();
    // Across: caps of 10 and 10 squeezed into 10 units, no centre column left to draw.
    ASSERT_EQ(slices.size(), 6u);
    EXPECT_EQ(slices[0].dest, Rect(0, 0, 5, 10));
    EXPECT_EQ(slices[1].dest, Rect(5, 0, 5, 10));
    // Only the destination is squeezed: the right cap still shows its full 10 px of source.
    EXPECT_EQ(slices[1].source, Rect(30, 0, 10, 10));
}

TEST_F(Scale9SpriteTest, EmptyInsetsStretchTheMiddleThirdAndTheFrameSizeIsTheDefault) {
    addFrame("plate", 30, 60);
    auto plate = Scale9Sprite::create("plate");
    EXPECT_EQ(plate->getContentSize(), Size(30, 60));
    plate->setPreferredSize({90, 60});
    const auto slices = plate->slices();
    ASSERT_EQ(slices.size(), 9u);
    // A third of 30 × 60 is 10 × 20. Widening to 90 leaves 90 - 10 - 10 = 70 for the centre, while
    // its height stays 20.
    EXPECT_EQ(slices[4].source, Rect(10, 20, 10, 20));
    EXPECT_EQ(slices[4].dest, Rect(10, 20, 70, 20));
}

TEST_F(Scale9SpriteTest, UnknownFrameDrawsNothing) {
    setLogQuiet(true);
    auto board = Scale9Sprite::create("missing", Rect(1, 1, 1, 1), Size(50, 50));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getContentSize(), Size(50, 50));
    RecordingRenderer r;
    r.drawTree(*board);
    EXPECT_TRUE(r.calls().empty());
}

} // namespace
} // namespace pel::test
