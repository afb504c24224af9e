/*
 * Packs the named pictures into one atlas and saves it as a PNG beside a property list recording
 * where each picture landed. Pictures gather in a map through add; write then sorts pointers to
 * them and gives out positions shelf by shelf. The atlas is created only after that, because its
 * size depends on the finished layout. The same positions drive both the drawing and the frame
 * entries, and a failed PNG stops the list from being written.
 */
#include "Sheet.h"

#include "engine/PropertyList.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace art {

void Sheet::add(const std::string& name, Canvas picture) {
    // emplace leaves an existing key untouched, so the old picture has to go first for the new one
    // to replace it.
    frames_.erase(name);
    frames_.emplace(name, std::move(picture));
}

bool savePng(const Canvas& canvas, const std::string& path) {
    // The surface borrows the canvas's pixels instead of copying them, so the canvas must outlive
    // it; freeing the surface leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(canvas.pixels().data()), canvas.width(), canvas.height(), 32, canvas.width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "artgen: %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool Sheet::write(const std::string& folder, const std::string& base) const {
    // Shelf packing, tallest pictures first, 2 px of clear space around each picture so that
    // filtering never bleeds a neighbour in.
    constexpr int kWidth = 2048, kPad = 2;
    struct Placed {
        const std::string* name;
        const Canvas* canvas;
        int x = 0, y = 0;
    };
    std::vector<Placed> order;
    for (const auto& [name, canvas] : frames_) order.push_back({&name, &canvas});
    // The map iterates in name order and the sort is stable, so equal heights stay sorted by name
    // and the same pictures give the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
        return a.canvas->height() > b.canvas->height();
    });
    int x = kPad, y = kPad, shelf = 0, used = 0;
    for (Placed& p : order) {
        // With widths 1000, 1000 and 100, x goes 2, 1004, 2006; the third would need 2006 + 100 +
        // 2 = 2108, so it opens a new shelf.
        if (x + p.canvas->width() + kPad > kWidth) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.canvas->width() + kPad;
        shelf = std::max(shelf, p.canvas->height());
        // x already includes the padding after the picture, so the atlas width needs no more
        // added.
        used = std::max(used, x);
    }
    // y is still the top of the last shelf, whose height has not been added yet.
    int height = y + shelf + kPad;
    int width = std::min(kWidth, used);
    Canvas atlas(width, height);
    pel::PlistValue frames;
    frames.dict();
    for (const Placed& p : order) {
        atlas.blit(*p.canvas, p.x, p.y);
        pel::PlistValue f;
        int w = p.canvas->width(), h = p.canvas->height();
        char buf[96];
        std::snprintf(buf, sizeof buf, "{{%d,%d},{%d,%d}}", p.x, p.y, w, h);
        f.set("frame", std::string(buf));
        f.set("offset", "{0,0}");
        f.set("rotated", false);
        std::snprintf(buf, sizeof buf, "{{0,0},{%d,%d}}", w, h);
        f.set("sourceColorRect", std::string(buf));
        std::snprintf(buf, sizeof buf, "{%d,%d}", w, h);
        f.set("sourceSize", std::string(buf));
        frames.set(*p.name, std::move(f));
    }
    pel::PlistValue meta;
    meta.set("format", 2);
    meta.set("textureFileName", base + ".png");
    char size[48];
    std::snprintf(size, sizeof size, "{%d,%d}", width, height);
    meta.set("size", std::string(size));
    pel::PlistValue root;
    root.set("frames", std::move(frames));
    root.set("metadata", std::move(meta));

    if (!savePng(atlas, folder + "/" + base + ".png")) return false;
    std::ofstream out(folder + "/" + base + ".plist", std::ios::binary);
    out << pel::PropertyList::write(root);
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s/%s.plist\n", folder.c_str(), base.c_str());
        return false;
    }
    return true;
}

} // namespace art
