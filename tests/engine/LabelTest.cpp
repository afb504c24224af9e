#include "engine/Label.h"

#include "TestFrames.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace pel::test {
namespace {

using LabelTest = NodeTest;

// The headless estimate at font size 20: a CJK character 20 wide, anything else 10; lines 24 apart.
TEST_F(LabelTest, HeadlessMeasureOfLinesAndWrapping) {
    struct Case {
        const char* text;
        float wrap;
        Size size;
    };
    const Case cases[] = {
        {"", 0, {0, 0}},
        {"Cash 120", 0, {80, 24}},
        {"营业中", 0, {60, 24}},
        {"Day 3 第三天", 0, {120, 24}},
        {"abcd\n中", 0, {40, 48}},
        {"a\n\nb", 0, {10, 72}},               // an empty line still takes its place
        {"hello world", 60, {50, 48}},          // wraps between the words, the space is dropped
        {"hello world", 110, {110, 24}},        // fits exactly
        {"一二三四五", 50, {40, 72}},             // CJK wraps between any two characters
        {"abcdefghij", 40, {40, 72}},           // a word longer than the line breaks where it reaches it
        {"  indented\nnext", 0, {100, 48}},     // leading spaces of a line count
        {"ab\xff" "cd", 0, {50, 24}},            // a stray byte counts as one narrow character
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = 20;
        style.wrapWidth = c.wrap;
        Size s = TextMeasurer::get().measure(c.text, style);
        EXPECT_FLOAT_EQ(s.width, c.size.width) << '"' << c.text << "\" wrap " << c.wrap;
        EXPECT_FLOAT_EQ(s.height, c.size.height) << '"' << c.text << "\" wrap " << c.wrap;
    }
}

TEST_F(LabelTest, ContentSizeFollowsTextSizeWrapAndOutline) {
    auto label = Label::create("Open", "font.ttf", 20);
    EXPECT_EQ(label->getContentSize(), Size(40, 24));
    label->setString("开始营业");
    EXPECT_EQ(label->getContentSize(), Size(80, 24));
    label->setWrapWidth(45);
    EXPECT_EQ(label->getContentSize(), Size(40, 48));
    label->setFontSize(10);
    EXPECT_EQ(label->getContentSize(), Size(40, 12));
    label->enableOutline({0, 0, 0, 255}, 2);
    EXPECT_EQ(label->getContentSize(), Size(44, 16));
}

struct FixedMeasurer : TextMeasurer {
    Size measure(const std::string&, const TextStyle&) const override { return {7, 9}; }
};

TEST_F(LabelTest, InstalledMeasurerDecidesTheSize) {
    FixedMeasurer fixed;
    TextMeasurer::install(&fixed);
    auto label = Label::create("anything", "font.ttf", 30);
    TextMeasurer::install(nullptr);
    EXPECT_EQ(label->getContentSize(), Size(7, 9));
    label->updateContentSize();
    EXPECT_EQ(label->getContentSize(), Size(120, 36));
}

TEST_F(LabelTest, DrawsItsTextInItsBoxWithStyleTintAndOpacity) {
    auto label = Label::create("警告", "font.ttf", 32, 400, TextAlign::Left);
    label->setTextColor({124, 87, 41, 255});
    label->enableOutline({204, 15, 1, 255}, 2);
    label->setColor({255, 0, 255}); // tints the fill
    label->setOpacity(100);
    label->setPosition(0, 0);

    RecordingRenderer r;
    r.drawTree(*label);
    const auto texts = r.callsOf(RecordingRenderer::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    const auto& t = texts[0];
    EXPECT_EQ(t.name, "警告");
    EXPECT_EQ(t.style.font, "font.ttf");
    EXPECT_EQ(t.style.fontSize, 32);
    EXPECT_EQ(t.style.wrapWidth, 400);
    EXPECT_EQ(t.style.alignment, -1);
    EXPECT_EQ(t.style.color, (Color4B{124, 0, 41, 255}));
    EXPECT_EQ(t.style.outlineColor, (Color4B{204, 15, 1, 255}));
    EXPECT_EQ(t.size, label->getContentSize());
    EXPECT_EQ(t.opacity, 100);
    EXPECT_EQ(t.world.apply({0, 0}), Vec2(-t.size.width / 2, -t.size.height / 2)); // centred on its position
}

} // namespace
} // namespace pel::test
