/*
 * Turns UTF-8 text into line blocks with pixel sizes, and those into surfaces. Measuring and
 * drawing both go through block, which gets a font, breaks the text into lines and adds up their
 * sizes. Fonts are cached by file name and pixel size and opened from file bytes held in memory,
 * so those bytes must outlive the fonts. When the cache is full, opening another font closes the
 * least recently used one, so a font pointer should not be kept across calls.
 */
#include "TtfText.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Byte length of the UTF-8 sequence starting with `c` (1 for stray bytes, so bad text still advances).
size_t sequenceLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// A lead byte of 0xE2 or more means U+2000 and up: Chinese characters, but also "…" (E2 80 A6).
// "é" (C3 A9) stays narrow and breaks only at spaces.
bool isWide(const std::string& s, size_t at) { return static_cast<unsigned char>(s[at]) >= 0xE2; }

// Chinese punctuation that closes a phrase and so never starts a line: it goes down with the
// character before it.
bool closesPhrase(const std::string& ch) {
    static const char* const marks[] = {"，", "。", "、", "；", "：", "？", "！", "）", "」", "』", "》", "…"};
    return std::any_of(std::begin(marks), std::end(marks), [&](const char* m) { return ch == m; });
}

} // namespace

TtfText::TtfText() {
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0) ownsTtf_ = true;
        else pel::log("desktop: SDL_ttf cannot start: %s", TTF_GetError());
    }
}

TtfText::~TtfText() {
    // Fonts close before TTF_Quit, and while fontBytes_, destroyed after this body, still holds
    // the memory they read from.
    for (auto& [key, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
    if (ownsTtf_) TTF_Quit();
}

TTF_Font* TtfText::font(const std::string& file, int pixelSize) {
    const std::string name = file.empty() ? "font.ttf" : file;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        // A null font from a failed open is cached too, so the same file and size is not tried
        // again while its entry lasts.
        it->second.lastUse = ++uses_;
        return it->second.font;
    }
    if (fonts_.size() >= kOpenFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    TTF_Font* f = nullptr;
    std::string error;
    if (const std::string* bytes = fontFile(name, error)) {
        SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // The 1 hands the stream to SDL_ttf, which frees it with the font or on failure. The bytes
        // under it stay ours.
        f = memory ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
        if (!f) error = TTF_GetError();
    }
    if (!f && !reported_[name]) {
        reported_[name] = true;
        pel::log("desktop: cannot open the font '%s': %s", name.c_str(), error.c_str());
    }
    fonts_[key] = {f, ++uses_};
    return f;
}

const std::string* TtfText::fontFile(const std::string& name, std::string& error) {
    auto it = fontBytes_.find(name);
    if (it != fontBytes_.end()) return &it->second;
    const std::string path = pel::FileSystem::get().resolveForRead(name);
    if (path.empty()) {
        error = "no such file";
        return nullptr;
    }
    // In one read: the font is the largest file of a launch.
    constexpr std::uintmax_t kLargestFontFile = INT32_MAX;
    // The limit keeps the size within the int that SDL_RWFromConstMem takes.
    auto bytes = pel::FileSystem::get().readContent(path, kLargestFontFile, &error);
    if (!bytes || bytes->empty()) {
        if (bytes) error = "not a font file";
        return nullptr;
    }
    // Map elements stay where they are when others are added, so this pointer and the open fonts'
    // memory remain valid.
    return &fontBytes_.emplace(name, std::move(*bytes)).first->second;
}

std::vector<std::string> TtfText::layout(const std::string& utf8, TTF_Font* f, float wrapPixels) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each newline ends a paragraph, so "a\n" gives "a" and an empty line, and empty text gives
    // one empty line.
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string paragraph = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wrapPixels <= 0) {
            lines.push_back(paragraph);
        } else {
            // Greedy: take characters while the line fits; break at the last space or wide character.
            std::string line;
            size_t lastBreak = std::string::npos; // a length of `line` at which it may be cut
            size_t previous = 0;                  // where the last character of `line` begins
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t n = sequenceLength(static_cast<unsigned char>(paragraph[i]));
                std::string ch = paragraph.substr(i, n);
                bool wide = isWide(paragraph, i);
                if (closesPhrase(ch)) {
                    // Moves a break just before the mark back by one character. With "你好" on the
                    // line (6 bytes, previous 3) and "，" next, the break goes from 6 to 3, so "好"
                    // goes down with the mark if it does not fit.
                    if (lastBreak == line.size()) lastBreak = previous > 0 ? previous : std::string::npos;
                } else if (wide && !line.empty()) {
                    lastBreak = line.size();
                }
                int w = 0;
                // Measures the whole line with the new character, since kerning can make it differ
                // from a sum of single widths.
                TTF_SizeUTF8(f, (line + ch).c_str(), &w, nullptr);
                // A character wider than the limit still goes on an empty line; otherwise the loop
                // would never advance.
                if (w > wrapPixels && !line.empty()) {
                    // With no break to use, the whole line is cut off, even inside a word. With
                    // room for four characters, "ab cd" overflows at "d" with the break at 3: "ab"
                    // is stored and "c" starts the next line.
                    size_t cut = lastBreak == std::string::npos || lastBreak == 0 ? line.size() : lastBreak;
                    std::string head = line.substr(0, cut);
                    while (!head.empty() && head.back() == ' ') head.pop_back();
                    lines.push_back(head);
                    line.erase(0, cut);
                    while (!line.empty() && line.front() == ' ') line.erase(0, 1);
                    lastBreak = std::string::npos;
                    continue; // this character starts, or continues, the next line
                }
                previous = line.size();
                line += ch;
                i += n;
                if (ch == " " || wide) lastBreak = line.size();
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool TtfText::block(const std::string& utf8, const pel::TextStyle& style, float scale, Block& out, TTF_Font*& f) const {
    f = const_cast<TtfText*>(this)->font(style.font, static_cast<int>(std::lround(style.fontSize * scale)));
    if (!f) return false;
    // A wanted outline never rounds away: width 1 at scale 0.3 still gives 1 pixel.
    out.outline = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale))) : 0;
    out.lines = layout(utf8, f, style.wrapWidth * scale);
    out.lineSkip = TTF_FontLineSkip(f);
    out.width = 0;
    for (const std::string& line : out.lines) {
        int w = 0;
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, nullptr);
        out.widths.push_back(w);
        out.width = std::max(out.width, w);
    }
    out.width += 2 * out.outline;
    // Empty lines count in full here: two lines of skip 30 with outline 2 give 64.
    out.height = static_cast<int>(out.lines.size()) * out.lineSkip + 2 * out.outline;
    return true;
}

pel::Size TtfText::measure(const std::string& utf8, const pel::TextStyle& style) const {
    Block b;
    TTF_Font* f = nullptr;
    if (!block(utf8, style, 1.0f, b, f)) return {};
    return {static_cast<float>(b.width), static_cast<float>(b.height)};
}

// The caller owns the returned surface and must free it.
SDL_Surface* TtfText::render(const std::string& utf8, const pel::TextStyle& style, float scale) {
    Block b;
    TTF_Font* f = nullptr;
    if (!block(utf8, style, scale, b, f) || b.width <= 0 || b.height <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, b.width, b.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    const SDL_Color fill{style.color.r, style.color.g, style.color.b, 255};
    const SDL_Color edge{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b, 255};
    for (size_t i = 0; i < b.lines.size(); ++i) {
        if (b.lines[i].empty()) continue;
        int inner = b.width - 2 * b.outline;
        // Widths in the block leave out the outline. For a block 104 wide with outline 2, a line
        // of 40 starts at 2 (left), 32 (centre) or 62 (right).
        int x = b.outline + (style.alignment < 0 ? 0 : style.alignment > 0 ? inner - b.widths[i] : (inner - b.widths[i]) / 2);
        int y = b.outline + static_cast<int>(i) * b.lineSkip;
        auto put = [&](SDL_Surface* s, int dx, int dy) {
            if (!s) return;
            // Blending keeps the fill's transparent pixels from wiping out the outline drawn
            // beneath it.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_Rect to{dx, dy, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &to);
            SDL_FreeSurface(s);
        };
        if (b.outline > 0) {
            TTF_SetFontOutline(f, b.outline);
            put(TTF_RenderUTF8_Blended(f, b.lines[i].c_str(), edge), x - b.outline, y - b.outline);
            // The font is shared through the cache, so the outline must be reset before the fill
            // is drawn or other text is measured.
            TTF_SetFontOutline(f, 0);
        }
        put(TTF_RenderUTF8_Blended(f, b.lines[i].c_str(), fill), x, y);
    }
    return out;
}

} // namespace desktop
