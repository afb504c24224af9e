#pragma once
// A text label: UTF-8 text in a font file at a size, with a fill colour, an optional outline, a wrap
// width and an alignment. Its content size is what the installed TextMeasurer gives for the text, so
// layout works the same with and without a window.

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>

namespace pel {

enum class TextAlign { Left = -1, Center = 0, Right = 1 };

class Label : public Node {
public:
    static Ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize,
                             float wrapWidth = 0, TextAlign align = TextAlign::Center) {
        return make<Label>(text, fontFile, fontSize, wrapWidth, align);
    }

    using Node::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, float wrapWidth, TextAlign align);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    // The fill colour; the node colour (setColor) tints it further.
    void setTextColor(Color4B color) { style_.color = color; }
    void enableOutline(Color4B color, float width);
    void disableOutline() { enableOutline(style_.outlineColor, 0); }
    // 0: lines break only at '\n'.
    void setWrapWidth(float width);
    float getWrapWidth() const { return style_.wrapWidth; }
    void setAlignment(TextAlign align) { style_.alignment = static_cast<int>(align); }
    TextAlign getAlignment() const { return static_cast<TextAlign>(style_.alignment); }
    const TextStyle& getStyle() const { return style_; }

    // Measures the text again (after another measurer has been installed).
    void updateContentSize();

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    std::string text_;
    TextStyle style_;
};

} // namespace pel
