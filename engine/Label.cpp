/*
 * Holds a label's text and style and hands them to the renderer. The setters defined here measure
 * again after a change, so draw can pass on the stored content size.
 */
#include "engine/Label.h"

namespace pel {

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, float wrapWidth,
                 TextAlign align) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    style_.font = fontFile;
    style_.fontSize = fontSize;
    style_.wrapWidth = wrapWidth;
    style_.alignment = static_cast<int>(align);
    updateContentSize();
    return true;
}

void Label::setString(const std::string& text) {
    // Equal text skips the measuring, so after a change of measurer updateContentSize has to be
    // called directly.
    if (text == text_) return;
    text_ = text;
    updateContentSize();
}

void Label::setFontFile(const std::string& fontFile) {
    style_.font = fontFile;
    updateContentSize();
}

void Label::setFontSize(float size) {
    style_.fontSize = size;
    updateContentSize();
}

void Label::enableOutline(Color4B color, float width) {
    style_.outlineColor = color;
    // A negative width counts as 0, the value disableOutline passes.
    style_.outlineWidth = width > 0 ? width : 0;
    updateContentSize();
}

void Label::setWrapWidth(float width) {
    style_.wrapWidth = width > 0 ? width : 0;
    updateContentSize();
}

void Label::updateContentSize() { setContentSize(TextMeasurer::get().measure(text_, style_)); }

void Label::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    if (text_.empty()) return;
    const Color3B tint = getColor();
    TextStyle style = style_;
    // The tint scales each channel in a copy, leaving style_ untouched: 200 under a tint of 128
    // gives 200 * 128 / 255 = 100, and 255 changes nothing.
    style.color = {static_cast<uint8_t>(style_.color.r * tint.r / 255), static_cast<uint8_t>(style_.color.g * tint.g / 255),
                   static_cast<uint8_t>(style_.color.b * tint.b / 255), style_.color.a};
    renderer.drawText(text_, style, getContentSize(), world, opacity);
}

} // namespace pel
