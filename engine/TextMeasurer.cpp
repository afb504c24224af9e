// The headless text measurer: an estimate good enough for layout without a font. A CJK character is
// one font size wide, any other character half of one; lines break at '\n' and, with a wrap width, before
// a word (or a CJK character) that would overflow the line. Lines are 1.2 font sizes apart.

#include "engine/Renderer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pel {
namespace {

constexpr float kLineSpacing = 1.2f;

// Decodes one UTF-8 sequence at `i` and advances past it; a malformed byte counts as one character.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) return s[i++];
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0xA4CF) ||  // CJK radicals, punctuation, kana, ideographs, Yi
           (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);  // supplementary ideographs
}

class HeadlessMeasurer : public TextMeasurer {
public:
    Size measure(const std::string& utf8, const TextStyle& style) const override {
        if (utf8.empty()) return {0, 0};
        const float full = style.fontSize, half = style.fontSize / 2;
        const bool wraps = style.wrapWidth > 0;
        std::vector<float> lines{0};
        float word = 0;          // the word being read, not yet on the line
        float spaces = 0;        // spaces read before it
        bool lineHasText = false;
        bool softLine = false;   // the current line began at a wrap, so its leading spaces are dropped

        // Puts the pending spaces and word on the line, opening a new line first when they would overflow.
        auto placeWord = [&] {
            if (word == 0) return;
            if (wraps && lineHasText && lines.back() + spaces + word > style.wrapWidth) {
                lines.push_back(0);
                softLine = true;
                lineHasText = false;
            }
            if (lineHasText || !softLine) lines.back() += spaces;
            lines.back() += word;
            lineHasText = true;
            word = spaces = 0;
        };
        for (size_t i = 0; i < utf8.size();) {
            const char32_t c = nextCodePoint(utf8, i);
            if (c == U'\n') {
                placeWord();
                lines.push_back(0);
                spaces = 0;
                lineHasText = softLine = false;
            } else if (c == U' ' || c == U'\t') {
                placeWord();
                spaces += half;
            } else if (isWide(c)) {
                placeWord();
                word = full;
                placeWord();
            } else {
                // A word longer than the wrap width breaks where it reaches it.
                if (wraps && word > 0 && word + half > style.wrapWidth) placeWord();
                word += half;
            }
        }
        placeWord();
        float width = *std::max_element(lines.begin(), lines.end());
        float height = static_cast<float>(lines.size()) * full * kLineSpacing;
        return {width + 2 * style.outlineWidth, height + 2 * style.outlineWidth};
    }
};

const HeadlessMeasurer headless;
const TextMeasurer* installed = nullptr;

} // namespace

const TextMeasurer& TextMeasurer::get() { return installed ? *installed : headless; }

void TextMeasurer::install(const TextMeasurer* measurer) { installed = measurer; }

} // namespace pel
