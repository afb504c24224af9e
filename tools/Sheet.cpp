/*
 * Gathers pictures by name and turns them into one atlas image and a property list saying where
 * each lies. Pictures collect in a map until the sheet is written; then they are sorted and given
 * places, and the pixels and the list entries are both made from those places, so the two agree.
 * The PNG writer serves the atlas and single canvases alike, and libpng's faults return to it
 * through a long jump.
 */
#include "Sheet.h"

#include "engine/PropertyList.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace art {

void Sheet::add(const std::string& name, Canvas picture) {
    // emplace leaves an existing entry as it is, so the old picture must go first for the newest
    // to win.
    frames_.erase(name);
    frames_.emplace(name, std::move(picture));
}

namespace {

// libpng reports a fault through this jump; nothing in the writing function needs unwinding.
void writeFault(png_structp png, png_const_charp message) {
    std::fprintf(stderr, "artgen: %s: %s\n", static_cast<const char*>(png_get_error_ptr(png)), message);
    // libpng does not allow its error handler to return; this lands at the setjmp in savePng.
    png_longjmp(png, 1);
}

} // namespace

bool savePng(const Canvas& canvas, const std::string& path, PngPacking packing) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    // The path becomes the error pointer that writeFault prints. libpng keeps the bare pointer, so
    // the string must outlive the struct.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(path.c_str()), writeFault, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    // A fault in the libpng calls below comes back here as a nonzero value and takes the else
    // branch. What is read after the jump is set before setjmp and not changed until then;
    // otherwise its value would be undefined.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        if (packing == PngPacking::Stored) {
            // Rows as they are, in deflate blocks that are only copied when read: the game loads
            // these at every launch, where inflating them took a third of the time.
            png_set_compression_level(png, 0);
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        } else {
            png_set_compression_level(png, 9);
        }
        png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        const uint8_t* rows = canvas.pixels().data();
        for (int y = 0; y < canvas.height(); ++y)
            png_write_row(png, rows + static_cast<size_t>(y) * static_cast<size_t>(canvas.width()) * 4);
        png_write_end(png, info);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Closing flushes the last bytes, so a full disk may show only here. fclose stands first in
    // the test so that the file is closed after a fault too.
    if (std::fclose(file) != 0 && ok) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        ok = false;
    }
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
    // Similar heights share a shelf, which wastes little space. Equal heights keep the map's name
    // order, so the same pictures give the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
        return a.canvas->height() > b.canvas->height();
    });
    int x = kPad, y = kPad, shelf = 0, used = 0;
    for (Placed& p : order) {
        // At x = 1900 a picture 146 wide still fits (1900 + 146 + 2 = 2048); one of 147 opens a
        // new shelf. The widest that fits a shelf is 2044.
        if (x + p.canvas->width() + kPad > kWidth) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.canvas->width() + kPad;
        shelf = std::max(shelf, p.canvas->height());
        // x already includes the padding on the right, so the widest shelf gives the atlas width
        // directly.
        used = std::max(used, x);
    }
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

    // The image goes first: if it fails, no new list is written to describe it.
    if (!savePng(atlas, folder + "/" + base + ".png", PngPacking::Stored)) return false;
    std::ofstream out(folder + "/" + base + ".plist", std::ios::binary);
    out << pel::PropertyList::write(root);
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s/%s.plist\n", folder.c_str(), base.c_str());
        return false;
    }
    return true;
}

} // namespace art
