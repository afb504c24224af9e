#include "SdlRenderer.h"

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace desktop {

namespace {

constexpr uint64_t kTextKeepFrames = 120; // text pictures unused this long are dropped
// A picture is decoded whole into memory: its file and its declared size are checked first, so a
// broken or hostile header cannot ask for gigabytes.
constexpr std::uintmax_t kLargestPictureFile = 64u << 20;
constexpr std::uint32_t kLargestPictureSide = 4096;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using PictureFile = std::unique_ptr<std::FILE, FileCloser>;

// A picture file the game may decode, opened at its start (`png` says whether it is one), or null
// with the reason in `fault`.
PictureFile openPicture(const std::string& path, bool& png, std::string& fault) {
    PictureFile file(pel::FileSystem::get().openContent(path, kLargestPictureFile, &fault));
    if (!file) return nullptr;
    // A PNG states its size in the header chunk that follows the 8-byte signature.
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24] = {};
    const size_t got = std::fread(header, 1, sizeof header, file.get());
    png = got >= sizeof kPngSignature && std::memcmp(header, kPngSignature, sizeof kPngSignature) == 0;
    // A header cut short is left to the decoder, which reports it.
    if (png && got == sizeof header && std::memcmp(header + 12, "IHDR", 4) == 0) {
        auto bigEndian32 = [&](size_t at) {
            return static_cast<std::uint32_t>(header[at]) << 24 | static_cast<std::uint32_t>(header[at + 1]) << 16 |
                   static_cast<std::uint32_t>(header[at + 2]) << 8 | header[at + 3];
        };
        const std::uint32_t w = bigEndian32(16), h = bigEndian32(20);
        if (w > kLargestPictureSide || h > kLargestPictureSide) {
            fault = "it declares " + std::to_string(w) + " x " + std::to_string(h) + " pixels; a picture may have up to " +
                    std::to_string(kLargestPictureSide) + " on each side";
            return nullptr;
        }
    }
    std::rewind(file.get());
    return file;
}

// The rest of an open file.
std::string contentOf(std::FILE* file) {
    std::string bytes;
    char buffer[1 << 16];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
    return bytes;
}

// libpng's layout of 8-bit pixels for an SDL format; `format` becomes RGBA where it has none.
int pngLayout(Uint32& format) {
    switch (format) {
    case SDL_PIXELFORMAT_ARGB8888: return PNG_FORMAT_BGRA; // B, G, R, A in memory
    case SDL_PIXELFORMAT_ABGR8888: return PNG_FORMAT_RGBA;
    case SDL_PIXELFORMAT_RGBA8888: return PNG_FORMAT_ABGR;
    case SDL_PIXELFORMAT_BGRA8888: return PNG_FORMAT_ARGB;
    default: format = SDL_PIXELFORMAT_ABGR8888; return PNG_FORMAT_RGBA;
    }
}

SDL_Color sdlColor(pel::Color4B c) { return {c.r, c.g, c.b, c.a}; }

float cross(pel::Vec2 o, pel::Vec2 a, pel::Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool insideTriangle(pel::Vec2 p, pel::Vec2 a, pel::Vec2 b, pel::Vec2 c) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

} // namespace

std::vector<int> triangulate(const std::vector<pel::Vec2>& poly) {
    std::vector<int> out;
    const int n = static_cast<int>(poly.size());
    if (n < 3) return out;
    float area = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) area += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = area >= 0 ? i : n - 1 - i; // counter-clockwise
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            if (cross(poly[static_cast<size_t>(a)], poly[static_cast<size_t>(b)], poly[static_cast<size_t>(c)]) <= 0) continue;
            bool ear = true;
            for (int k : idx) {
                if (k == a || k == b || k == c) continue;
                if (insideTriangle(poly[static_cast<size_t>(k)], poly[static_cast<size_t>(a)], poly[static_cast<size_t>(b)],
                                   poly[static_cast<size_t>(c)])) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // degenerate (collinear or self-touching): fan the rest
    }
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

namespace {

// The format of pictures drawn onto a target of `format`: the same layout of colours, with alpha.
Uint32 withAlpha(Uint32 format) {
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_ALPHA(format)) return format;
    switch (format) {
    case SDL_PIXELFORMAT_RGB888: return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_BGR888: return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBX8888: return SDL_PIXELFORMAT_RGBA8888;
    case SDL_PIXELFORMAT_BGRX8888: return SDL_PIXELFORMAT_BGRA8888;
    default: return SDL_PIXELFORMAT_UNKNOWN; // no 32-bit twin: pictures keep their own
    }
}

} // namespace

size_t SdlRenderer::CopyKeyHash::operator()(const CopyKey& k) const {
    size_t h = std::hash<uint64_t>()(k.texture);
    for (int v : {k.x, k.y, k.w, k.h, k.flip}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TtfText& text, Uint32 targetFormat) : renderer_(renderer), text_(text) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Blits between pictures of one format take SDL's fast paths; a graphics device does not care.
    const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software) textureFormat_ = withAlpha(targetFormat);
    setPreparesCopies(true);
    setSharesPages(!software);
    updateView();
}

void SdlRenderer::setSharesPages(bool on) {
    sharesPages_ = on && SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return;
    if (info.max_texture_width > 0) pageWidth_ = std::min(kPageSide, info.max_texture_width);
    if (info.max_texture_height > 0) pageRows_ = std::min(kPageSide, info.max_texture_height);
}

void SdlRenderer::setPreparesCopies(bool on) {
    SDL_RendererInfo info;
    prepareCopies_ = on && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                     SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [path, t] : textures_)
        if (t.texture && t.page < 0) SDL_DestroyTexture(t.texture);
    for (Page& page : pages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
    for (auto& [key, t] : texts_)
        if (t.picture.texture) SDL_DestroyTexture(t.picture.texture);
    for (auto& [key, sizes] : prepared_)
        for (SizedCopy& p : sizes)
            if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& [key, p] : keptRepeats_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

void SdlRenderer::updateView() {
    if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0 || outW_ <= 0 || outH_ <= 0) {
        outW_ = static_cast<int>(pel::Director::kDesignSize.width);
        outH_ = static_cast<int>(pel::Director::kDesignSize.height);
    }
    scale_ = 1 / pel::Director::designScaleOf({static_cast<float>(outW_), static_cast<float>(outH_)});
    targetW_ = outW_;
    targetH_ = outH_;
}

void SdlRenderer::drawScene(pel::Node& root, SDL_Color clear) {
    ++frame_;
    drawCalls_ = 0;
    batches_ = 0;
    repeatBudget_ = kRepeatCellsPerFrame;
    updateView();
    clear_ = clear;
    clearPending_ = true;
    preparedCopies_ = 0;
    drawTree(root);
    settleClear(); // nothing was drawn
    dropUnusedPictures();
}

void SdlRenderer::settleClear() {
    if (!clearPending_ || composing_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::dropUnusedPictures() {
    // Frames an unused entry stays: `keepMade` with its picture, `keepUnmade` without.
    auto drop = [this](auto& pictures, auto texture, uint64_t keepMade, uint64_t keepUnmade) {
        for (auto it = pictures.begin(); it != pictures.end();) {
            SDL_Texture* t = texture(it->second);
            if (frame_ - it->second.lastFrame > (t ? keepMade : keepUnmade)) {
                if (t) SDL_DestroyTexture(t);
                it = pictures.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(texts_, [](const TextPicture& t) { return t.picture.texture; }, kTextKeepFrames, kTextKeepFrames);
    // A size that did not recur in the next frame is forgotten at once, so zooming, which brings new
    // sizes every frame, leaves no trail of them.
    preparedPixels_ = 0;
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        std::vector<SizedCopy>& sizes = it->second;
        std::erase_if(sizes, [this](const SizedCopy& p) {
            if (frame_ - p.lastFrame <= (p.texture ? kPreparedKeepFrames : 0)) return false;
            if (p.texture) SDL_DestroyTexture(p.texture);
            return true;
        });
        for (const SizedCopy& p : sizes)
            if (p.texture) preparedPixels_ += static_cast<long>(p.width) * p.height;
        it = sizes.empty() ? prepared_.erase(it) : std::next(it);
    }
    drop(keptRepeats_, [](const PreparedCopy& p) { return p.texture; }, kPreparedKeepFrames, 0);
}

SdlRenderer::Texture SdlRenderer::makeTexture(SDL_Surface* surface) {
    Texture t;
    SDL_Surface* converted = nullptr;
    if (textureFormat_ != SDL_PIXELFORMAT_UNKNOWN && surface->format->format != textureFormat_)
        converted = SDL_ConvertSurfaceFormat(surface, textureFormat_, 0);
    t.texture = SDL_CreateTextureFromSurface(renderer_, converted ? converted : surface);
    if (converted) SDL_FreeSurface(converted);
    t.width = t.textureWidth = surface->w;
    t.height = t.textureHeight = surface->h;
    t.id = nextTextureId_++;
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

SdlRenderer::Texture SdlRenderer::loadPng(std::FILE* file, std::string& fault) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, file)) {
        fault = image.message;
        return {};
    }
    Uint32 format = textureFormat_;
    image.format = static_cast<png_uint_32>(pngLayout(format));
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    // The software renderer's picture is decoded into in place; a graphics device's, and any that
    // goes into a page, is uploaded from a picture in memory.
    if (textureFormat_ != SDL_PIXELFORMAT_UNKNOWN && !sharesPages_) {
        Texture t;
        t.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        if (!t.texture || SDL_LockTexture(t.texture, nullptr, &pixels, &pitch) != 0) {
            fault = SDL_GetError();
            png_image_free(&image);
            if (t.texture) SDL_DestroyTexture(t.texture);
            return {};
        }
        const bool read = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
        SDL_UnlockTexture(t.texture);
        if (!read) {
            fault = image.message;
            SDL_DestroyTexture(t.texture);
            return {};
        }
        t.width = t.textureWidth = w;
        t.height = t.textureHeight = h;
        t.id = nextTextureId_++;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        return t;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (!surface) {
        fault = SDL_GetError();
        png_image_free(&image);
        return {};
    }
    Texture t;
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        if (!sharesPages_ || !placeInPage(surface, t)) t = makeTexture(surface);
        if (!t.texture) fault = SDL_GetError();
    } else {
        fault = image.message;
    }
    SDL_FreeSurface(surface);
    return t;
}

const SdlRenderer::Texture* SdlRenderer::texture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.texture ? &it->second : nullptr;
    Texture t;
    std::string fault;
    bool png = false;
    if (PictureFile file = openPicture(path, png, fault)) {
        if (png) {
            t = loadPng(file.get(), fault);
        } else {
            const std::string bytes = contentOf(file.get());
            if (SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)) {
                if (!sharesPages_ || !placeInPage(surface, t)) t = makeTexture(surface);
                SDL_FreeSurface(surface);
                if (!t.texture) fault = SDL_GetError();
            } else {
                fault = IMG_GetError();
            }
        }
    }
    if (!t.texture) pel::log("desktop: cannot load the picture '%s': %s", path.c_str(), fault.c_str());
    auto& slot = textures_[path] = t; // a broken picture is reported once
    return slot.texture ? &slot : nullptr;
}

namespace {

constexpr Uint32 kPageFormat = SDL_PIXELFORMAT_RGBA32;
constexpr size_t kShownParts = 20000;
constexpr int kPageRowStep = 64; // a page grows by whole steps of rows

} // namespace

bool SdlRenderer::placeInPage(SDL_Surface* surface, Texture& t) {
    const int w = surface->w, h = surface->h;
    // Each picture keeps a margin of one pixel on the sides where a neighbour could lie; along the
    // page's own edges the device repeats the edge pixels as it does for a texture of its own.
    auto after = [](int first) { return first == 0 ? 0 : first + 1; };
    if (w > pageWidth_ || h + 1 > pageRows_) return false;
    for (size_t index = 0; index <= pages_.size(); ++index) {
        if (index == pages_.size()) pages_.emplace_back().width = pageWidth_;
        Page& page = pages_[index];
        int x = -1, y = 0;
        for (Page::Shelf& shelf : page.shelves) {
            const int left = after(shelf.x), top = after(shelf.y);
            if (left + w <= page.width && top + h + 1 <= shelf.y + shelf.height) {
                x = left;
                y = top;
                shelf.x = left + w + 1;
                break;
            }
        }
        if (x < 0) { // a new shelf below the others
            const int top = after(page.used), bottom = top + h + 1;
            if (bottom > pageRows_) continue;
            if (bottom > page.height &&
                !grow(static_cast<int>(index), std::min(pageRows_, (bottom + kPageRowStep - 1) / kPageRowStep * kPageRowStep)))
                return false;
            page.shelves.push_back({page.used, bottom - page.used, w + 1});
            page.used = bottom;
            x = 0;
            y = top;
        }
        std::vector<bool> covered;
        if (!upload(surface, static_cast<int>(index), x, y, t.opaque, covered)) return false;
        if (!t.opaque) coverage_[nextTextureId_] = {w, std::move(covered)};
        t.texture = page.texture;
        t.width = w;
        t.height = h;
        t.x = x;
        t.y = y;
        t.textureWidth = page.width;
        t.textureHeight = page.height;
        t.page = static_cast<int>(index);
        t.id = nextTextureId_++;
        return true;
    }
    return false;
}

bool SdlRenderer::upload(SDL_Surface* surface, int index, int x, int y, bool& opaque, std::vector<bool>& covered) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, kPageFormat, 0);
    if (!rgba) return false;
    const Page& page = pages_[static_cast<size_t>(index)];
    const int w = rgba->w, h = rgba->h;
    // The picture framed by its edge pixels, cut to the page.
    const int left = std::max(0, x - 1), top = std::max(0, y - 1);
    const int right = std::min(page.width, x + w + 1), bottom = std::min(page.height, y + h + 1);
    std::vector<Uint32> framed(static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top));
    for (int row = top; row < bottom; ++row) {
        const int from = std::clamp(row - y, 0, h - 1);
        const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + from * rgba->pitch);
        Uint32* into = framed.data() + static_cast<size_t>(row - top) * static_cast<size_t>(right - left);
        for (int col = left; col < right; ++col) into[col - left] = source[std::clamp(col - x, 0, w - 1)];
    }
    // Alpha is the fourth byte of each pixel.
    covered.assign(static_cast<size_t>(w) * static_cast<size_t>(h), false);
    opaque = true;
    for (int row = 0; row < h; ++row) {
        const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch + 3;
        for (int col = 0; col < w; ++col, pixel += 4) {
            covered[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)] = *pixel != 0;
            opaque = opaque && *pixel == 255;
        }
    }
    SDL_FreeSurface(rgba);
    const SDL_Rect area{left, top, right - left, bottom - top};
    return SDL_UpdateTexture(page.texture, &area, framed.data(), (right - left) * 4) == 0;
}

bool SdlRenderer::grow(int index, int rows) {
    Page& page = pages_[static_cast<size_t>(index)];
    SDL_Texture* bigger = SDL_CreateTexture(renderer_, kPageFormat, SDL_TEXTUREACCESS_TARGET, page.width, rows);
    if (!bigger) return false;
    SDL_SetTextureBlendMode(bigger, SDL_BLENDMODE_BLEND);
    SDL_Texture* old = page.texture;
    if (old) { // the pictures already in it move over on the device, pixel for pixel
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, bigger);
        SDL_SetTextureBlendMode(old, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(old, 255, 255, 255);
        SDL_SetTextureAlphaMod(old, 255);
        const SDL_Rect all{0, 0, page.width, page.height};
        SDL_RenderCopy(renderer_, old, &all, &all);
        SDL_SetRenderTarget(renderer_, target);
        updateView();
        SDL_DestroyTexture(old);
    }
    page.texture = bigger;
    page.height = rows;
    for (auto& [path, t] : textures_)
        if (t.page == index) {
            t.texture = bigger;
            t.textureHeight = rows;
        }
    return true;
}

void SdlRenderer::submitted(SDL_Texture* texture) {
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    if (texture) SDL_GetTextureBlendMode(texture, &blend);
    else SDL_GetRenderDrawBlendMode(renderer_, &blend);
    if (batches_ > 0 && texture == lastTexture_ && blend == lastBlend_) return;
    ++batches_;
    lastTexture_ = texture;
    lastBlend_ = blend;
}

SDL_FPoint SdlRenderer::toPixels(const pel::Transform& world, pel::Vec2 p) const {
    pel::Vec2 d = world.apply(p);
    return {d.x * scale_ - originX_, static_cast<float>(outH_) - d.y * scale_ - originY_};
}

pel::Rect SdlRenderer::visibleArea() const {
    // The inverse of toPixels over the target's corners.
    const float left = originX_ / scale_, right = (static_cast<float>(targetW_) + originX_) / scale_;
    const float top = (static_cast<float>(outH_) - originY_) / scale_;
    const float bottom = (static_cast<float>(outH_ - targetH_) - originY_) / scale_;
    return {left, bottom, right - left, top - bottom};
}

bool SdlRenderer::offScreen(const SDL_FPoint* pts, int count) const {
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, pts[i].x);
        x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        y1 = std::max(y1, pts[i].y);
    }
    return x1 < 0 || y1 < 0 || x0 > static_cast<float>(targetW_) || y0 > static_cast<float>(targetH_);
}

void SdlRenderer::quad(const Texture& tex, const pel::Transform& world, const pel::Vec2 corners[4], const SDL_FPoint uv[4],
                       pel::Color4B tint, bool mayCopy) {
    if (tint.a == 0) return;
    SDL_Vertex v[4];
    SDL_FPoint pts[4];
    for (int i = 0; i < 4; ++i) {
        pts[i] = toPixels(world, corners[i]);
        v[i].position = pts[i];
        v[i].color = sdlColor(tint);
        v[i].tex_coord = {(static_cast<float>(tex.x) + uv[i].x) / static_cast<float>(tex.textureWidth),
                          (static_cast<float>(tex.y) + uv[i].y) / static_cast<float>(tex.textureHeight)};
    }
    if (offScreen(pts, 4)) return;
    ++drawCalls_;
    // An opaque picture at full strength replaces what lies below: the same pixels without the
    // device reading them back to blend (the ground under the whole screen).
    const bool replaces = tex.opaque && tint.a == 255 && !composing_;
    if (replaces) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    if (!mayCopy || !copyAligned(tex, pts, uv, tint)) {
        texturedTriangle(tex.texture, v[0], v[1], v[2]);
        texturedTriangle(tex.texture, v[0], v[2], v[3]);
    }
    if (replaces) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::texturedTriangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    settleClear();
    const float w = static_cast<float>(targetW_), h = static_cast<float>(targetH_);
    auto inside = [w, h](const SDL_Vertex& v) {
        return v.position.x >= 0 && v.position.x <= w && v.position.y >= 0 && v.position.y <= h;
    };
    if (inside(a) && inside(b) && inside(c)) {
        const SDL_Vertex v[3] = {a, b, c};
        submitted(texture);
        SDL_RenderGeometry(renderer_, texture, v, 3, nullptr, 0);
        return;
    }
    // The software renderer can crash on a textured triangle reaching past the target's edges (a
    // zoomed, turning map does that), so such a triangle is cut to the target first: texture points
    // follow the positions, exactly, since both are linear over a triangle.
    std::vector<SDL_Vertex> poly{a, b, c}, next;
    auto cut = [&](auto distance) { // keeps the part where distance(v) >= 0
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& p = poly[i];
            const SDL_Vertex& q = poly[(i + 1) % poly.size()];
            const float dp = distance(p), dq = distance(q);
            if (dp >= 0) next.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                const float t = dp / (dp - dq);
                SDL_Vertex m = p;
                m.position = {p.position.x + t * (q.position.x - p.position.x), p.position.y + t * (q.position.y - p.position.y)};
                m.tex_coord = {p.tex_coord.x + t * (q.tex_coord.x - p.tex_coord.x),
                               p.tex_coord.y + t * (q.tex_coord.y - p.tex_coord.y)};
                next.push_back(m);
            }
        }
        poly.swap(next);
    };
    cut([](const SDL_Vertex& v) { return v.position.x; });
    cut([w](const SDL_Vertex& v) { return w - v.position.x; });
    cut([](const SDL_Vertex& v) { return v.position.y; });
    cut([h](const SDL_Vertex& v) { return h - v.position.y; });
    if (poly.size() < 3) return;
    for (SDL_Vertex& v : poly) // rounding at the cut may leave a hair outside
        v.position = {std::clamp(v.position.x, 0.0f, w), std::clamp(v.position.y, 0.0f, h)};
    std::vector<int> fan;
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    submitted(texture);
    SDL_RenderGeometry(renderer_, texture, poly.data(), static_cast<int>(poly.size()), fan.data(), static_cast<int>(fan.size()));
}

bool SdlRenderer::copyAligned(const Texture& tex, const SDL_FPoint pts[4], const SDL_FPoint uv[4], pel::Color4B tint) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    auto whole = [&](float a) { return same(a, std::round(a)); };
    // Corners and texture points in order bottom-left, bottom-right, top-right, top-left.
    if (!same(pts[0].y, pts[1].y) || !same(pts[0].x, pts[3].x) || !same(uv[0].y, uv[1].y) || !same(uv[0].x, uv[3].x))
        return false;
    for (int i : {0, 2})
        if (!whole(uv[i].x) || !whole(uv[i].y)) return false;
    const SDL_Rect src{static_cast<int>(std::lround(std::min(uv[0].x, uv[2].x))),
                       static_cast<int>(std::lround(std::min(uv[0].y, uv[2].y))),
                       static_cast<int>(std::lround(std::fabs(uv[2].x - uv[0].x))),
                       static_cast<int>(std::lround(std::fabs(uv[2].y - uv[0].y)))};
    if (src.w <= 0 || src.h <= 0) return true;
    // Edges snap to whole pixels, so cells laid side by side (ground, tiles) share their edges at any
    // zoom instead of each being rounded on its own and leaving a seam between them.
    const float left = std::round(std::min(pts[0].x, pts[2].x)), right = std::round(std::max(pts[0].x, pts[2].x));
    const float top = std::round(std::min(pts[0].y, pts[2].y)), bottom = std::round(std::max(pts[0].y, pts[2].y));
    if (right <= left || bottom <= top) return true;
    const SDL_Rect dst{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                       static_cast<int>(bottom - top)};
    int flip = SDL_FLIP_NONE;
    if ((pts[1].x < pts[0].x) != (uv[1].x < uv[0].x)) flip |= SDL_FLIP_HORIZONTAL;
    if ((pts[0].y > pts[3].y) != (uv[0].y > uv[3].y)) flip |= SDL_FLIP_VERTICAL;
    copy(tex, src, dst, flip, tint);
    return true;
}

SDL_Rect SdlRenderer::shownPart(const Texture& tex, const SDL_Rect& src) {
    // Sheets hold a few thousand rectangles; parts of repeated cells cut by the screen's edge may
    // bring new ones as the view moves, so the remembered ones are let go now and then.
    if (shown_.size() > kShownParts) shown_.clear();
    auto [it, fresh] = shown_.try_emplace({tex.id, src.x, src.y, src.w, src.h});
    if (!fresh) return it->second;
    const Coverage& coverage = coverage_.at(tex.id);
    int left = src.x + src.w, right = src.x - 1, top = src.y + src.h, bottom = src.y - 1;
    for (int y = src.y; y < src.y + src.h; ++y) {
        const auto row = coverage.covered.begin() + static_cast<std::ptrdiff_t>(y) * coverage.width;
        for (int x = src.x; x < src.x + src.w; ++x)
            if (row[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    SDL_Rect& shown = it->second;
    if (right < left) return shown = {src.x, src.y, 0, 0};
    const int x0 = std::max(src.x, left - 1), y0 = std::max(src.y, top - 1);
    const int x1 = std::min(src.x + src.w, right + 2), y1 = std::min(src.y + src.h, bottom + 2);
    return shown = {x0, y0, x1 - x0, y1 - y0};
}

bool SdlRenderer::copyShown(const Texture& tex, const SDL_Rect& src, const SDL_Rect& dst, int flip, pel::Color4B tint) {
    if (tex.page < 0 || tex.opaque || composing_) return false;
    const SDL_Rect shown = shownPart(tex, src);
    if (shown.w == src.w && shown.h == src.h) return false;
    if (shown.w <= 0) return true; // nothing to see
    // The shown part's pixels on screen, grown to whole pixels, and the texture points the copy
    // gives them: pixels keep what they got, and the device has fewer to fill.
    const double perX = static_cast<double>(dst.w) / src.w, perY = static_cast<double>(dst.h) / src.h;
    // Offsets `from` to `to` along a side of `size` pixels, read from the other end when mirrored.
    auto span = [](double from, double to, int size, bool mirrored) {
        const double first = mirrored ? size - to : from, last = mirrored ? size - from : to;
        return std::pair{std::clamp(static_cast<int>(std::floor(first)), 0, size),
                         std::clamp(static_cast<int>(std::ceil(last)), 0, size)};
    };
    const auto [x0, x1] = span((shown.x - src.x) * perX, (shown.x + shown.w - src.x) * perX, dst.w, flip & SDL_FLIP_HORIZONTAL);
    const auto [y0, y1] = span((shown.y - src.y) * perY, (shown.y + shown.h - src.y) * perY, dst.h, flip & SDL_FLIP_VERTICAL);
    if (x1 <= x0 || y1 <= y0) return true;
    const float tw = static_cast<float>(tex.textureWidth), th = static_cast<float>(tex.textureHeight);
    auto u = [&](int px) {
        const double along = (flip & SDL_FLIP_HORIZONTAL) ? dst.w - px : px;
        return static_cast<float>((tex.x + src.x + along / perX) / tw);
    };
    auto v = [&](int py) {
        const double along = (flip & SDL_FLIP_VERTICAL) ? dst.h - py : py;
        return static_cast<float>((tex.y + src.y + along / perY) / th);
    };
    const SDL_Color colour = sdlColor(tint);
    auto at = [&](int px, int py) {
        return SDL_Vertex{{static_cast<float>(dst.x + px), static_cast<float>(dst.y + py)}, colour, {u(px), v(py)}};
    };
    // laid out as a copy lays its corners: top-left, top-right, bottom-right, bottom-left
    const SDL_Vertex corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    for (const SDL_Vertex& c : corners) // a copy reaching past the target stays a copy (software renderers)
        if (c.position.x < 0 || c.position.y < 0 || c.position.x > static_cast<float>(targetW_) ||
            c.position.y > static_cast<float>(targetH_))
            return false;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    settleClear();
    submitted(tex.texture);
    SDL_RenderGeometry(renderer_, tex.texture, corners, 4, order, 6);
    return true;
}

void SdlRenderer::copy(const Texture& tex, const SDL_Rect& asked, const SDL_Rect& dst, int flip, pel::Color4B tint) {
    // A source reaching past its picture (a broken sheet) takes the part inside, as SDL does with a
    // texture of the picture's own, and never its neighbours in a page.
    const SDL_Rect whole{0, 0, tex.width, tex.height};
    SDL_Rect src;
    if (!SDL_IntersectRect(&asked, &whole, &src)) return;
    if (!prepareCopies_ && copyShown(tex, src, dst, flip, tint)) return;
    SDL_Texture* picture = tex.texture;
    const SDL_Rect inTexture{tex.x + src.x, tex.y + src.y, src.w, src.h};
    const SDL_Rect* part = &inTexture;
    SDL_Rect to = dst;
    if (prepareCopies_ && (flip != SDL_FLIP_NONE || src.w != dst.w || src.h != dst.h)) {
        if (const SizedCopy* ready = prepared(tex, {tex.id, src.x, src.y, src.w, src.h, flip}, dst.w, dst.h)) {
            picture = ready->texture;
            part = nullptr;
            flip = SDL_FLIP_NONE;
            // A picture a little larger than the copy covers it, centred: neighbouring cells overlap
            // by a pixel rather than leave a seam.
            to = {dst.x - (ready->width - dst.w) / 2, dst.y - (ready->height - dst.h) / 2, ready->width, ready->height};
            ++preparedCopies_;
        }
    }
    settleClear();
    SDL_SetTextureColorMod(picture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture, tint.a);
    // A kept picture takes its cells' pixels as they are; the blending happens when it is drawn.
    if (composing_) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    submitted(picture);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer_, picture, part, &to);
    else SDL_RenderCopyEx(renderer_, picture, part, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (composing_) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
}

const SdlRenderer::SizedCopy* SdlRenderer::prepared(const Texture& tex, const CopyKey& key, int width, int height) {
    std::vector<SizedCopy>& sizes = prepared_[key];
    auto exact = std::find_if(sizes.begin(), sizes.end(), [&](const SizedCopy& p) { return p.width == width && p.height == height; });
    if (exact == sizes.end()) {
        SizedCopy fresh;
        fresh.width = width;
        fresh.height = height;
        fresh.firstFrame = frame_;
        exact = sizes.insert(sizes.end(), fresh);
    }
    exact->lastFrame = frame_;
    if (exact->texture) return &*exact;
    const size_t wanted = static_cast<size_t>(exact - sizes.begin());
    // The exact size once it recurs: the zoom has settled, or nothing moves.
    if (frame_ - exact->firstFrame + 1 >= kPrepareAfterFrames) return make(tex, key, *exact) ? &*exact : nullptr;
    // While the scale moves, a picture made for a nearby size stands in, if it covers the copy and is
    // not much larger. A kept repeat is made of exact cells only.
    auto slack = [](int side) { return std::max(1, static_cast<int>(std::ceil(static_cast<float>(side) * kStandInSlack))); };
    SizedCopy* best = nullptr;
    int made = 0, smaller = 0; // every picture made so far too small: the copy grows, zoomed in
    for (SizedCopy& p : sizes) {
        if (!p.texture) continue;
        ++made;
        smaller += p.width < width || p.height < height;
        if (p.width < width || p.height < height || p.width > width + slack(width) || p.height > height + slack(height)) {
            continue;
        }
        if (!best || p.width * p.height < best->width * best->height) best = &p;
    }
    if (best && !composing_) {
        best->lastFrame = frame_;
        return best;
    }
    // None near: one made now. Growing, it is made larger, to stand in for the frames to come; other
    // sizes of this copy not drawn in this frame have had their time.
    for (SizedCopy& p : sizes) {
        if (!p.texture || p.lastFrame == frame_) continue;
        SDL_DestroyTexture(p.texture);
        p.texture = nullptr;
        preparedPixels_ -= static_cast<long>(p.width) * p.height;
    }
    const bool growing = made > 0 && smaller == made;
    if (!growing || composing_) return make(tex, key, sizes[wanted]) ? &sizes[wanted] : nullptr;
    SizedCopy larger;
    larger.width = width + slack(width);
    larger.height = height + slack(height);
    larger.firstFrame = larger.lastFrame = frame_;
    if (!make(tex, key, larger)) return nullptr;
    sizes.push_back(larger);
    return &sizes.back();
}

bool SdlRenderer::make(const Texture& tex, const CopyKey& key, SizedCopy& copy) {
    const long pixels = static_cast<long>(copy.width) * copy.height;
    if (preparedPixels_ + pixels > kPreparedPixels) return false;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    SDL_QueryTexture(tex.texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* made = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, copy.width, copy.height);
    if (!made) return false;
    // The picture is the scaled, mirrored source as the renderer would make it on the way to the
    // screen, before the tint and the blending, which the copy applies as before.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex.texture, &mode);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer_, made);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    const SDL_Rect src{tex.x + key.x, tex.y + key.y, key.w, key.h};
    SDL_RenderCopyEx(renderer_, tex.texture, &src, nullptr, 0, nullptr, static_cast<SDL_RendererFlip>(key.flip));
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(tex.texture, mode);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    copy.texture = made;
    preparedPixels_ += pixels;
    return true;
}

namespace {

// Where a point of a frame's trimmed picture (pixels, y down from its top-left) lies in the atlas.
SDL_FPoint atlasPoint(const pel::SpriteFrame& f, float px, float py) {
    if (!f.rotated) return {f.rect.origin.x + px, f.rect.origin.y + py};
    // stored turned 90 degrees clockwise: the picture's top-left is the region's top-right
    return {f.rect.origin.x + f.rect.size.height - py, f.rect.origin.y + px};
}

// The trimmed picture's rectangle inside the untrimmed one, y up from its bottom-left.
pel::Rect trimmedRect(const pel::SpriteFrame& f) {
    float w = f.rect.size.width, h = f.rect.size.height;
    return {(f.sourceSize.width - w) / 2 + f.offset.x, (f.sourceSize.height - h) / 2 + f.offset.y, w, h};
}

} // namespace

void SdlRenderer::drawFrame(const pel::SpriteFrame& frame, const pel::Transform& world, pel::Color4B tint) {
    pel::Rect whole{0, 0, frame.sourceSize.width, frame.sourceSize.height};
    drawFramePart(frame, whole, whole, world, tint);
}

void SdlRenderer::drawFramePart(const pel::SpriteFrame& frame, const pel::Rect& source, const pel::Rect& dest,
                                const pel::Transform& world, pel::Color4B tint) {
    const Texture* tex = texture(frame.texture);
    if (!tex || source.size.width <= 0 || source.size.height <= 0) return;
    if (!frame.rotated && (frame.rect.maxX() > static_cast<float>(tex->width) ||
                           frame.rect.maxY() > static_cast<float>(tex->height))) {
        // A frame larger than its picture repeats it (the map's background): its top-left corner is
        // the picture's, and source rows count up from the frame's bottom.
        pel::Rect repeated = source;
        repeated.origin.x += frame.rect.origin.x;
        repeated.origin.y -= frame.rect.origin.y + frame.rect.size.height;
        repeat(*tex, repeated, dest, world, tint);
        return;
    }
    // Clip the source to the trimmed picture and shrink the destination with it.
    pel::Rect trim = trimmedRect(frame);
    float sx0 = std::max(source.minX(), trim.minX()), sx1 = std::min(source.maxX(), trim.maxX());
    float sy0 = std::max(source.minY(), trim.minY()), sy1 = std::min(source.maxY(), trim.maxY());
    if (sx1 <= sx0 || sy1 <= sy0) return;
    auto dx = [&](float sx) { return dest.minX() + (sx - source.minX()) / source.size.width * dest.size.width; };
    auto dy = [&](float sy) { return dest.minY() + (sy - source.minY()) / source.size.height * dest.size.height; };
    const pel::Vec2 corners[4] = {{dx(sx0), dy(sy0)}, {dx(sx1), dy(sy0)}, {dx(sx1), dy(sy1)}, {dx(sx0), dy(sy1)}};
    // picture pixels: x from the trimmed left, y down from the trimmed top
    auto px = [&](float sx) { return sx - trim.minX(); };
    auto py = [&](float sy) { return trim.maxY() - sy; };
    const SDL_FPoint uv[4] = {atlasPoint(frame, px(sx0), py(sy0)), atlasPoint(frame, px(sx1), py(sy0)),
                              atlasPoint(frame, px(sx1), py(sy1)), atlasPoint(frame, px(sx0), py(sy1))};
    quad(*tex, world, corners, uv, tint);
}

void SdlRenderer::drawImage(const std::string& path, const pel::Rect& source, const pel::Rect& dest,
                            const pel::Transform& world, pel::Color4B tint) {
    const Texture* tex = texture(path);
    if (tex && source.size.width > 0 && source.size.height > 0) repeat(*tex, source, dest, world, tint);
}

void SdlRenderer::repeat(const Texture& tex, const pel::Rect& source, const pel::Rect& dest, const pel::Transform& world,
                         pel::Color4B tint) {
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    // Cells the source covers; a tiny picture over a large area would take a frame forever. A part of
    // one cell (a tile of an atlas) is a single quad and always drawn as it is.
    auto cellsAcross = [](float from, float to, float cell) {
        return std::floor(static_cast<double>(to) / cell - 1e-6) - std::floor(static_cast<double>(from) / cell) + 1;
    };
    const double cells = cellsAcross(source.minX(), source.maxX(), tw) * cellsAcross(source.minY(), source.maxY(), th);
    if (cells > 1 && cells > static_cast<double>(std::min(repeatBudget_, kRepeatCellsPerPicture))) {
        stretch(tex, dest, world, tint);
        return;
    }
    if (cells > 1 && keptRepeat(tex, source, dest, world, tint)) return;
    repeatBudget_ = std::max(0L, repeatBudget_ - static_cast<long>(cells));
    auto dx = [&](float sx) { return dest.minX() + (sx - source.minX()) / source.size.width * dest.size.width; };
    auto dy = [&](float sy) { return dest.minY() + (sy - source.minY()) / source.size.height * dest.size.height; };
    float h = 0;
    for (float y = source.minY(); y < source.maxY(); y += h) {
        const float cellY = y - std::floor(y / th) * th;
        h = std::min(th - cellY, source.maxY() - y);
        if (h <= 0) break;
        float w = 0;
        for (float x = source.minX(); x < source.maxX(); x += w) {
            const float cellX = x - std::floor(x / tw) * tw;
            w = std::min(tw - cellX, source.maxX() - x);
            if (w <= 0) break;
            const pel::Vec2 corners[4] = {{dx(x), dy(y)}, {dx(x + w), dy(y)}, {dx(x + w), dy(y + h)}, {dx(x), dy(y + h)}};
            // source y is up from the picture's bottom; texture rows run down from its top
            const SDL_FPoint uv[4] = {{cellX, th - cellY}, {cellX + w, th - cellY}, {cellX + w, th - cellY - h},
                                      {cellX, th - cellY - h}};
            quad(tex, world, corners, uv, tint);
        }
    }
}

bool SdlRenderer::keptRepeat(const Texture& tex, const pel::Rect& source, const pel::Rect& dest,
                             const pel::Transform& world, pel::Color4B tint) {
    auto whole = [](float v) { return v == std::round(v); };
    // Upright, from whole source pixels: the cells are plain copies, which the picture takes exactly.
    if (!(prepareCopies_ || sharesPages_) || composing_ || tint.a == 0 || world.b != 0 || world.c != 0 || !whole(source.minX()) ||
        !whole(source.minY()) || !whole(source.maxX()) || !whole(source.maxY()))
        return false;
    const SDL_FPoint a = toPixels(world, dest.origin), b = toPixels(world, {dest.maxX(), dest.maxY()});
    // Only the part on screen is kept, so a repeat far larger than the screen costs no more.
    const int left = std::max(0, static_cast<int>(std::round(std::min(a.x, b.x))));
    const int top = std::max(0, static_cast<int>(std::round(std::min(a.y, b.y))));
    const int right = std::min(targetW_, static_cast<int>(std::round(std::max(a.x, b.x))));
    const int bottom = std::min(targetH_, static_cast<int>(std::round(std::max(a.y, b.y))));
    if (right <= left || bottom <= top) return false;
    auto [it, fresh] = keptRepeats_.try_emplace(
        RepeatKey{tex.id, source.minX(), source.minY(), source.size.width, source.size.height, a.x, a.y, b.x, b.y});
    PreparedCopy& kept = it->second;
    if (fresh) kept.firstFrame = frame_;
    kept.lastFrame = frame_;
    if (!kept.texture) {
        // While the view moves every frame has new corners: the cells are drawn one by one instead.
        if (frame_ - kept.firstFrame + 1 < kPrepareAfterFrames) return false;
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        SDL_QueryTexture(tex.texture, &format, nullptr, nullptr, nullptr);
        kept.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, right - left, bottom - top);
        if (!kept.texture) return false;
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, kept.texture);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        composing_ = true;
        targetW_ = right - left;
        targetH_ = bottom - top;
        originX_ = static_cast<float>(left);
        originY_ = static_cast<float>(top);
        repeat(tex, source, dest, world, {255, 255, 255, 255});
        // An opaque picture's cells make an opaque picture; any other is read back, once, to tell.
        std::vector<Uint32> pixels(tex.opaque ? 0 : static_cast<size_t>(targetW_) * static_cast<size_t>(targetH_));
        kept.opaque = tex.opaque || (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), targetW_ * 4) == 0 &&
                                     std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 0xff; }));
        composing_ = false;
        originX_ = originY_ = 0;
        SDL_SetRenderTarget(renderer_, target);
        updateView(); // the output's size, now that it is drawn into again
        SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
        // Drawn pixel for pixel: the nearest pixel is the one a blend of four would give, at less cost
        // to a device that draws in software.
        SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeNearest);
    }
    const bool replaces = kept.opaque && tint.a == 255;
    // An opaque picture over the whole output leaves nothing of the clear to see.
    if (replaces && left == 0 && top == 0 && right == targetW_ && bottom == targetH_) clearPending_ = false;
    settleClear();
    ++drawCalls_;
    const SDL_Rect dst{left, top, right - left, bottom - top};
    SDL_SetTextureColorMod(kept.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureBlendMode(kept.texture, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(kept.texture, tint.a);
    submitted(kept.texture);
    SDL_RenderCopy(renderer_, kept.texture, nullptr, &dst);
    return true;
}

void SdlRenderer::stretch(const Texture& tex, const pel::Rect& dest, const pel::Transform& world, pel::Color4B tint) {
    if (tooManyRepeats_.insert(tex.id).second)
        pel::log("desktop: a picture of %d x %d pixels is repeated over %g x %g, more than a frame can draw; "
                 "it is shown stretched instead",
                 tex.width, tex.height, static_cast<double>(dest.size.width), static_cast<double>(dest.size.height));
    const pel::Vec2 corners[4] = {{dest.minX(), dest.minY()}, {dest.maxX(), dest.minY()}, {dest.maxX(), dest.maxY()},
                                  {dest.minX(), dest.maxY()}};
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    const SDL_FPoint uv[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    // As triangles, which are drawn only where they are on screen: a copy scales the whole area first.
    quad(tex, world, corners, uv, tint, false);
}

void SdlRenderer::triangles(const std::vector<SDL_FPoint>& points, const std::vector<int>& indices, pel::Color4B color) {
    if (color.a == 0 || indices.empty() || offScreen(points.data(), static_cast<int>(points.size()))) return;
    settleClear();
    std::vector<SDL_Vertex> v(points.size());
    for (size_t i = 0; i < points.size(); ++i) v[i] = {points[i], sdlColor(color), {0, 0}};
    submitted(nullptr);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
    ++drawCalls_;
}

void SdlRenderer::drawPolygon(const std::vector<pel::Vec2>& points, const pel::Transform& world, pel::Color4B fill,
                              float borderWidth, pel::Color4B border) {
    if (points.size() < 2) return;
    if (points.size() >= 3) {
        std::vector<SDL_FPoint> pts;
        for (pel::Vec2 p : points) pts.push_back(toPixels(world, p));
        triangles(pts, triangulate(points), fill);
    }
    if (borderWidth > 0)
        for (size_t i = 0; i < points.size(); ++i) drawLine(points[i], points[(i + 1) % points.size()], borderWidth, world, border);
}

void SdlRenderer::drawLine(pel::Vec2 from, pel::Vec2 to, float width, const pel::Transform& world, pel::Color4B color) {
    pel::Vec2 d = to - from;
    float len = d.length();
    if (len <= 0 || width <= 0) return;
    pel::Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    std::vector<SDL_FPoint> pts = {toPixels(world, from + n), toPixels(world, to + n), toPixels(world, to - n),
                                   toPixels(world, from - n)};
    triangles(pts, {0, 1, 2, 0, 2, 3}, color);
}

void SdlRenderer::drawText(const std::string& utf8, const pel::TextStyle& style, pel::Size size, const pel::Transform& world,
                           uint8_t opacity) {
    if (utf8.empty() || size.width <= 0 || size.height <= 0 || opacity == 0) return;
    // Render at the size the text covers on screen, so it stays sharp when the node is scaled.
    float nodeScale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    float pixelScale = std::clamp(std::round(scale_ * nodeScale * 8) / 8, 0.125f, 8.0f);
    char key[256];
    std::snprintf(key, sizeof key, "%s|%g|%02x%02x%02x|%g|%02x%02x%02x|%g|%d|%g|", style.font.c_str(), style.fontSize,
                  style.color.r, style.color.g, style.color.b, style.outlineWidth, style.outlineColor.r,
                  style.outlineColor.g, style.outlineColor.b, style.wrapWidth, style.alignment, pixelScale);
    std::string cacheKey = key + utf8;
    auto it = texts_.find(cacheKey);
    if (it == texts_.end()) {
        TextPicture picture;
        if (SDL_Surface* s = text_.render(utf8, style, pixelScale)) {
            picture.picture = makeTexture(s);
            SDL_FreeSurface(s);
        }
        it = texts_.emplace(cacheKey, picture).first;
    }
    it->second.lastFrame = frame_;
    const Texture& tex = it->second.picture;
    if (!tex.texture) return;
    const pel::Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    const SDL_FPoint uv[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    quad(tex, world, corners, uv, {255, 255, 255, static_cast<uint8_t>(style.color.a * opacity / 255)});
}

} // namespace desktop
