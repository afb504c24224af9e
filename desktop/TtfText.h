#pragma once
// Text with SDL2_ttf: the open fonts, line breaking (at spaces, and between any two CJK characters),
// and the TextMeasurer the scene graph's labels use. Measuring and drawing share the same layout, so
// a label's content size is what gets drawn.

#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

class TtfText : public pel::TextMeasurer {
public:
    TtfText();
    ~TtfText() override;
    TtfText(const TtfText&) = delete;
    TtfText& operator=(const TtfText&) = delete;

    // The style's font at a pixel size, or null (logged once per font file) when it cannot be opened.
    // Valid until the next call.
    TTF_Font* font(const std::string& file, int pixelSize);
    // The lines of `utf8` as they are drawn at `pixelSize`, wrapped to `wrapPixels` (0: no wrapping).
    std::vector<std::string> layout(const std::string& utf8, TTF_Font* font, float wrapPixels) const;
    // The text drawn into a surface at `scale` pixels per design unit (null when nothing can be drawn).
    SDL_Surface* render(const std::string& utf8, const pel::TextStyle& style, float scale);

    pel::Size measure(const std::string& utf8, const pel::TextStyle& style) const override;

private:
    struct Block {
        std::vector<std::string> lines;
        std::vector<int> widths;
        int width = 0, height = 0, lineSkip = 0, outline = 0;
    };
    bool block(const std::string& utf8, const pel::TextStyle& style, float scale, Block& out, TTF_Font*& f) const;

    bool ownsTtf_ = false;
    // Fonts open at the sizes drawn lately. Zooming the map asks for ever new sizes, so the least
    // recently used are closed beyond kOpenFonts.
    static constexpr size_t kOpenFonts = 24;
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    mutable std::map<std::pair<std::string, int>, OpenFont> fonts_;
    mutable uint64_t uses_ = 0;
    mutable std::map<std::string, bool> reported_;
    // Each font file read once into memory: every size opens from these bytes, so the glyphs of a
    // launch cost no file reads or seeks (a size opened from the file reads it piecemeal).
    std::map<std::string, std::string> fontBytes_;
    const std::string* fontFile(const std::string& name, std::string& error);
};

} // namespace desktop
