#pragma once
// Draws the scene graph with an SDL_Renderer: textured quads through SDL_RenderGeometry (so any
// affine transform, mirroring included, is exact), triangulated polygons, and text rendered by
// SDL2_ttf at the output's pixel size. Design units map onto the output with the short-side
// policy: 640 units across the short side, y up from the bottom edge. With the software renderer, copies drawn
// scaled or mirrored and repeats that stay in place are drawn from pictures made once for the view
// (while the view zooms, from pictures made for nearby sizes), and pictures are decoded straight into
// the renderer's own. With a graphics device, where every change of texture costs a draw call, the
// picture files share large textures (pages), so that a frame of sprites from several sheets is drawn
// in a few calls, and a repeat that stays in place is kept as one picture too.

#include "TtfText.h"

#include "engine/Renderer.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace pel {
class Node;
}

namespace desktop {

class SdlRenderer : public pel::Renderer {
public:
    // `renderer` stays owned by the caller; `text` supplies the fonts. `targetFormat` is the pixel
    // format of what the renderer draws into (unknown: pictures keep the format they load in).
    SdlRenderer(SDL_Renderer* renderer, TtfText& text, Uint32 targetFormat = SDL_PIXELFORMAT_UNKNOWN);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output (unless the first thing drawn covers it), draws every visible node of `root` in
    // draw order, and drops text and other kept pictures that were not drawn for a while. Does not
    // present.
    void drawScene(pel::Node& root, SDL_Color clear = {0, 0, 0, 255});

    void drawFrame(const pel::SpriteFrame& frame, const pel::Transform& world, pel::Color4B tint) override;
    void drawFramePart(const pel::SpriteFrame& frame, const pel::Rect& source, const pel::Rect& dest,
                       const pel::Transform& world, pel::Color4B tint) override;
    void drawPolygon(const std::vector<pel::Vec2>& points, const pel::Transform& world, pel::Color4B fill,
                     float borderWidth, pel::Color4B border) override;
    void drawLine(pel::Vec2 from, pel::Vec2 to, float width, const pel::Transform& world, pel::Color4B color) override;
    void drawText(const std::string& utf8, const pel::TextStyle& style, pel::Size size, const pel::Transform& world,
                  uint8_t opacity) override;
    void drawImage(const std::string& texture, const pel::Rect& source, const pel::Rect& dest,
                   const pel::Transform& world, pel::Color4B tint) override;
    pel::Rect visibleArea() const override; // the picture being drawn into, in design units

    // Cells of repeated pictures one frame may draw, and one picture of them; the town's ground takes
    // about 2,000 and each tile one.
    static constexpr long kRepeatCellsPerFrame = 20000, kRepeatCellsPerPicture = 4096;

    // Geometry calls of the last frame (for the benchmark and tests).
    int drawCalls() const { return drawCalls_; }
    // Runs of the last frame's drawing from one texture with one blending: the draw calls a graphics
    // device gets, SDL joining what lies in one run (for the benchmark and tests).
    int batches() const { return batches_; }
    // On: the picture files loaded from then on share pages, each picture framed by a copy of its
    // edge pixels, so that it is drawn exactly as from a texture of its own. On by default with a
    // graphics device (and where SDL can draw into textures, which a page needs to grow).
    void setSharesPages(bool on);
    // The side of a page, and the most rows it may grow to (also capped by the device).
    static constexpr int kPageSide = 4096;
    // Scaled or mirrored copies of the last frame drawn from a pre-scaled picture (for the benchmark
    // and tests).
    int preparedCopies() const { return preparedCopies_; }
    // Off: every scaled or mirrored copy is made anew on its way to the screen and a repeat is drawn
    // cell by cell every frame (the benchmark's comparison). On by default with the software renderer.
    void setPreparesCopies(bool on);

    // Frames a copy's exact size must recur in before a picture of just that size is made for it when
    // a nearby one is at hand: while the player zooms every frame brings new sizes.
    static constexpr uint64_t kPrepareAfterFrames = 2;
    // How much larger than the copy (a share of each side, at least a pixel) a picture made for another
    // size may be and still stand in for it, drawn unscaled over it and centred, while the scale moves.
    static constexpr float kStandInSlack = 0.04f;
    // Pixels of all pre-scaled pictures together (4 MiB, for the window to stay under 60 MiB); past
    // them a copy is scaled on its way.
    static constexpr long kPreparedPixels = 1024 * 1024;
    // Frames a pre-scaled picture stays unused before it goes: the sizes of a zoom gone by go soon.
    static constexpr uint64_t kPreparedKeepFrames = 30;

private:
    struct Texture {
        SDL_Texture* texture = nullptr; // its own, or the page it lies in
        int width = 0, height = 0;      // the picture's
        int x = 0, y = 0;               // where it lies in `texture`
        int textureWidth = 0, textureHeight = 0;
        int page = -1;   // index in pages_, or -1: a texture of its own
        bool opaque = false; // every pixel (pictures in pages only)
        uint64_t id = 0; // never reused, unlike the SDL pointer of a dropped text picture
    };
    // A texture shared by picture files, filled in shelves (rows of pictures) from the top; it grows
    // downwards as shelves are added.
    struct Page {
        struct Shelf {
            int y = 0, height = 0; // rows, the margins included
            int x = 0;             // the first free column
        };
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int used = 0; // rows taken by shelves
        std::vector<Shelf> shelves;
    };
    // Part of a picture, mirrored or not, that copies take at other sizes; each size of it is made
    // once, as the software renderer would make it for every draw, and then drawn unscaled, on its
    // fast path.
    struct CopyKey {
        uint64_t texture;
        int x, y, w, h; // source rectangle
        int flip;       // SDL flip
        bool operator==(const CopyKey& o) const {
            return texture == o.texture && x == o.x && y == o.y && w == o.w && h == o.h && flip == o.flip;
        }
    };
    struct CopyKeyHash {
        size_t operator()(const CopyKey& k) const;
    };
    struct PreparedCopy {
        SDL_Texture* texture = nullptr; // null until it is made
        uint64_t firstFrame = 0, lastFrame = 0;
        bool opaque = false; // every pixel (kept repeats only)
    };
    struct SizedCopy : PreparedCopy {
        int width = 0, height = 0;
    };
    // A repeated picture as it lies on screen: the picture, its source, the corners in pixels.
    using RepeatKey = std::tuple<uint64_t, float, float, float, float, float, float, float, float>;
    struct TextPicture {
        Texture picture;
        uint64_t lastFrame = 0;
    };

    const Texture* texture(const std::string& path);
    // Decodes the PNG `file` into a new picture in the renderer's format; empty with `fault` set.
    Texture loadPng(std::FILE* file, std::string& fault);
    // Puts `surface` into a page; false when it does not fit one (or SDL fails), and `t` stays empty.
    bool placeInPage(SDL_Surface* surface, Texture& t);
    // Copies `surface` and a frame of its edge pixels to (x, y) of page `index`.
    // `opaque` tells whether every pixel is, `covered` which of them show anything.
    bool upload(SDL_Surface* surface, int index, int x, int y, bool& opaque, std::vector<bool>& covered);
    // The part of `src` in picture `tex` that shows anything, grown by a pixel all round (the device
    // blends a pixel on screen from the picture's pixels within one); empty when nothing shows.
    SDL_Rect shownPart(const Texture& tex, const SDL_Rect& src);
    // Draws the part of an upright copy (`src` inside the picture) that shows anything, as the copy
    // would draw it; false when the copy is drawn whole.
    bool copyShown(const Texture& tex, const SDL_Rect& src, const SDL_Rect& dst, int flip, pel::Color4B tint);
    // Page `index` with `rows` rows, its pictures copied over on the device; false when SDL fails.
    bool grow(int index, int rows);
    // Counts a draw call where the texture or its blending changes from the drawing before.
    void submitted(SDL_Texture* texture);
    void updateView();
    SDL_FPoint toPixels(const pel::Transform& world, pel::Vec2 p) const;
    // A textured quad: node-space corners (bottom-left, bottom-right, top-right, top-left) and their
    // texture coordinates in pixels of the texture.
    // Draws a quad that is an upright rectangle both on screen and in its texture (mirrored or not) as
    // a plain copy, much faster than triangles with the software renderer; false for any other quad.
    bool copyAligned(const Texture& tex, const SDL_FPoint pts[4], const SDL_FPoint uv[4], pel::Color4B tint);
    // `mayCopy` false: always as two triangles.
    void quad(const Texture& tex, const pel::Transform& world, const pel::Vec2 corners[4], const SDL_FPoint uv[4],
              pel::Color4B tint, bool mayCopy = true);
    // One textured triangle in pixels, cut to the output where it reaches past an edge.
    void texturedTriangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    // `source` (in the picture's pixels, y up from its bottom) over `dest`; a source reaching past the
    // picture repeats it, one quad per repetition.
    void repeat(const Texture& tex, const pel::Rect& source, const pel::Rect& dest, const pel::Transform& world,
                pel::Color4B tint);
    // Draws an upright repeat (the map's ground) from one picture of its cells on screen, kept while
    // the view stays; false when it is not drawn that way.
    bool keptRepeat(const Texture& tex, const pel::Rect& source, const pel::Rect& dest, const pel::Transform& world,
                    pel::Color4B tint);
    // The output is cleared at the first drawing of a frame, not before.
    void settleClear();
    // `dest` covered by the whole picture once: what a repeat over more cells than a frame allows draws.
    void stretch(const Texture& tex, const pel::Rect& dest, const pel::Transform& world, pel::Color4B tint);
    // Draws part `asked` of `tex` over `dst` (whole pixels), mirrored by `flip`, tinted.
    void copy(const Texture& tex, const SDL_Rect& asked, const SDL_Rect& dst, int flip, pel::Color4B tint);
    // The pre-scaled picture to draw for `key` at `width` × `height`: of that size, or a little larger
    // while the scale moves; null where none is to be had.
    const SizedCopy* prepared(const Texture& tex, const CopyKey& key, int width, int height);
    // Makes the picture of `copy`'s size; false when it cannot be had.
    bool make(const Texture& tex, const CopyKey& key, SizedCopy& copy);
    void dropUnusedPictures();
    Texture makeTexture(SDL_Surface* surface);
    void triangles(const std::vector<SDL_FPoint>& points, const std::vector<int>& indices, pel::Color4B color);
    bool offScreen(const SDL_FPoint* points, int count) const;

    SDL_Renderer* renderer_;
    TtfText& text_;
    std::map<std::string, Texture> textures_;
    std::map<std::string, bool> missing_;
    std::map<std::string, TextPicture> texts_;
    uint64_t frame_ = 0;
    int outW_ = 640, outH_ = 960;
    // What is drawn into: the output, or a kept picture at `origin` (output pixels) while it is made.
    int targetW_ = 640, targetH_ = 960;
    float originX_ = 0, originY_ = 0;
    bool composing_ = false; // drawing into a kept picture: copies replace its pixels
    bool clearPending_ = false;
    SDL_Color clear_{0, 0, 0, 255};
    float scale_ = 1; // pixels per design unit
    int drawCalls_ = 0;
    int batches_ = 0;
    SDL_Texture* lastTexture_ = nullptr;
    SDL_BlendMode lastBlend_ = SDL_BLENDMODE_INVALID;
    bool sharesPages_ = false;
    int pageWidth_ = kPageSide, pageRows_ = kPageSide;
    std::vector<Page> pages_;
    // Which pixels of a picture in a page show anything, by picture (none for opaque ones), and the
    // parts of rectangles of them that do, by picture and rectangle.
    struct Coverage {
        int width = 0;
        std::vector<bool> covered;
    };
    std::unordered_map<uint64_t, Coverage> coverage_;
    std::map<std::tuple<uint64_t, int, int, int, int>, SDL_Rect> shown_;
    long repeatBudget_ = kRepeatCellsPerFrame;
    std::set<uint64_t> tooManyRepeats_; // pictures already reported as repeated too often
    Uint32 textureFormat_ = SDL_PIXELFORMAT_UNKNOWN; // pictures are decoded or converted to it when known
    bool prepareCopies_ = false; // the software renderer, which scales and mirrors slowly
    uint64_t nextTextureId_ = 1;
    std::unordered_map<CopyKey, std::vector<SizedCopy>, CopyKeyHash> prepared_; // the sizes in use
    std::map<RepeatKey, PreparedCopy> keptRepeats_;
    int preparedCopies_ = 0;
    long preparedPixels_ = 0;
};

// Indices of triangles covering a simple polygon (ear clipping; any winding).
std::vector<int> triangulate(const std::vector<pel::Vec2>& polygon);

} // namespace desktop
