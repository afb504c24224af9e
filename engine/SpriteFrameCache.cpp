/*
 * Reads sprite sheets from property lists and keeps their frames in one map by name. A sheet's
 * path is resolved first and serves as the key that stops a second load. The frames are then
 * parsed by the layout their format number selects, checked against the atlas size when its PNG
 * header can be read, and gathered in a local list. Only when the whole sheet has passed do they
 * enter the shared map, so a rejected sheet leaves the cache as it was.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/CharConv.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace pel {
namespace {

// The numbers of "{{x,y},{w,h}}", "{x,y}" or "{w,h}", when the text holds exactly `count` of them
// separated only by braces, commas and white space.
std::optional<std::vector<float>> numbersIn(const std::string& text, size_t count) {
    // Brace nesting is not checked, only the count: "{{1,2},{3,4}}" and "1 2 3 4" both give four
    // numbers.
    std::vector<float> numbers;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        char c = *p;
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
            continue;
        }
        // Standard from_chars parsing accepts no leading plus sign, so it is stepped over here.
        if (c == '+') ++p;
        float f = 0;
        auto [next, ec] = pel::fromChars(p, end, f);
        // One unreadable piece discards the whole text, so a caller never gets a partial list.
        if (ec != std::errc()) return std::nullopt;
        numbers.push_back(f);
        p = next;
    }
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

// Reads typed fields of one frame's dictionary. Each reader returns false on failure, so calls
// chain with && and stop at the first bad field, whose message stays in error().
class SheetReader {
public:
    // Always returns false so that callers can return it directly. The first message wins.
    bool fail(const std::string& what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    const std::string& error() const { return error_; }

    // The key is required, so a true result from text means that `n` is filled and can be
    // dereferenced.
    bool rect(const PlistValue& frame, const std::string& name, const char* key, Rect& out) {
        std::optional<std::vector<float>> n;
        if (!text(frame, name, key, true, n, 4)) return false;
        out = Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
        return true;
    }
    // An absent key is no error and leaves `out` at the value the caller gave it; size works the
    // same way.
    bool point(const PlistValue& frame, const std::string& name, const char* key, Vec2& out) {
        std::optional<std::vector<float>> n;
        if (!text(frame, name, key, false, n, 2)) return false;
        if (n) out = Vec2((*n)[0], (*n)[1]);
        return true;
    }
    bool size(const PlistValue& frame, const std::string& name, const char* key, Size& out) {
        std::optional<std::vector<float>> n;
        if (!text(frame, name, key, false, n, 2)) return false;
        if (n) out = Size((*n)[0], (*n)[1]);
        return true;
    }
    // A missing optional key succeeds without touching `out`, so the caller's initial value is the
    // default.
    bool number(const PlistValue& frame, const std::string& name, const char* key, bool required, float& out) {
        const PlistValue* v = frame.find(key);
        if (!v) return required ? fail("frame '" + name + "' has no '" + key + "'") : true;
        if (!v->isNumber()) return fail("frame '" + name + "': '" + key + "' is not a number");
        out = v->asFloat();
        return true;
    }

private:
    // Reads the string under `key`: absent -> n stays empty (an error when required); present but not
    // `count` numbers in braces -> error.
    bool text(const PlistValue& frame, const std::string& name, const char* key, bool required,
              std::optional<std::vector<float>>& n, size_t count) {
        const PlistValue* v = frame.find(key);
        if (!v) return required ? fail("frame '" + name + "' has no '" + key + "'") : true;
        if (v->isString()) n = numbersIn(v->asString(), count);
        // Catches both a value that is not a string and a string that numbersIn refused, as `n` is
        // empty in either case.
        if (!n) return fail("frame '" + name + "': bad '" + key + "' value '" + v->asString() + "'");
        return true;
    }

    std::string error_;
};

// The width and height a PNG file states in its header, or nothing when it is not a readable PNG.
std::optional<Size> pngSize(const std::string& path) {
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type, then the
    // width at 16 and the height at 20.
    unsigned char header[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, header) || !std::equal(header + 12, header + 16, "IHDR")) return std::nullopt;
    // PNG stores integers with the highest byte first: the bytes 0, 0, 4, 0 give 4 << 8, or 1024.
    // Widening before the shift keeps a high first byte out of the sign bit.
    auto bigEndian = [&](int at) {
        return static_cast<float>(std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
                                  std::uint32_t{header[at + 2]} << 8 | header[at + 3]);
    };
    return Size(bigEndian(16), bigEndian(20));
}

// What is wrong with a frame read from a sheet, or "": every number finite, sizes not negative, and
// the region inside the atlas when its size is known (a rotated region lies turned in it).
std::string frameFault(const SpriteFrame& f, const std::optional<Size>& atlas) {
    const float numbers[] = {f.rect.origin.x, f.rect.origin.y, f.rect.size.width, f.rect.size.height,
                             f.offset.x,      f.offset.y,      f.sourceSize.width, f.sourceSize.height};
    // Comes before the range checks because comparisons with NaN are false, so a NaN would pass
    // them all.
    for (float n : numbers)
        if (!std::isfinite(n)) return "frame '" + f.name + "' holds a number that is not finite";
    if (f.rect.size.width < 0 || f.rect.size.height < 0 || f.sourceSize.width < 0 || f.sourceSize.height < 0)
        return "frame '" + f.name + "' has a negative size";
    if (!atlas) return {};
    // The rectangle holds the unrotated size, so a rotated frame swaps its sides in the atlas. A
    // 30 by 50 frame at x = 100 then spans 50 across and ends at 150, which fits an atlas 150
    // wide, since touching the edge is allowed.
    const float across = f.rotated ? f.rect.size.height : f.rect.size.width;
    const float down = f.rotated ? f.rect.size.width : f.rect.size.height;
    if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.origin.x + across > atlas->width ||
        f.rect.origin.y + down > atlas->height) {
        char size[48];
        std::snprintf(size, sizeof size, "%gx%g", static_cast<double>(atlas->width), static_cast<double>(atlas->height));
        return "frame '" + f.name + "' reaches outside its " + size + " atlas";
    }
    return {};
}

} // namespace

SpriteFrameCache& SpriteFrameCache::get() {
    static SpriteFrameCache instance;
    return instance;
}

// An empty result means that the file was not found. An absolute path is returned as given,
// without a check that it exists.
static std::string resolveSheet(const std::string& plist) {
    if (fs::path(plist).is_absolute()) return plist;
    return FileSystem::get().fullPathFor(plist);
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    std::string full = resolveSheet(plist);
    return !full.empty() && loadedSheets_.count(full) > 0;
}

// A sheet already loaded returns true at once without reading the file again, so frames replaced
// since then stay replaced.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string full = resolveSheet(plist);
    if (!full.empty() && loadedSheets_.count(full)) return true;

    auto reject = [&](const std::string& what) {
        log("SpriteFrameCache: cannot load sprite sheet '%s': %s", plist.c_str(), what.c_str());
        return false;
    };
    if (full.empty()) return reject("no such file in the resource root or search paths");

    PropertyList::Result loaded = PropertyList::load(full);
    if (!loaded) return reject(loaded.error);
    const PlistValue& root = loaded.value;
    if (!root.isDict()) return reject("the top value is not a dictionary");
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) return reject("no 'frames' dictionary");

    const PlistValue& metadata = root["metadata"];
    if (!metadata.isNull() && !metadata.isDict()) return reject("'metadata' is not a dictionary");
    const PlistValue& formatValue = metadata["format"];
    if (!formatValue.isNull() && !formatValue.isInteger()) return reject("'metadata.format' is not an integer");
    // A sheet that states no format is read as format 0.
    const int format = formatValue.asInt(0);
    if (format < 0 || format > 3) return reject("unsupported format " + std::to_string(format));

    // The atlas image, beside the sheet.
    std::string textureName = metadata["realTextureFileName"].asString();
    // The real file name takes precedence over the plain one; with neither, "hero.plist" falls
    // back to "hero.png".
    if (textureName.empty()) textureName = metadata["textureFileName"].asString();
    if (textureName.empty()) {
        textureName = fs::path(full).filename().replace_extension(".png").string();
        log("SpriteFrameCache: sprite sheet '%s' names no texture; using '%s'", plist.c_str(),
            textureName.c_str());
    }
    // Checked before the join below, because joining an absolute path would discard the sheet's
    // folder.
    std::optional<std::string> safeTexture = FileSystem::safeRelative(textureName);
    if (!safeTexture) return reject("texture '" + textureName + "' is absolute or leaves the sheet's folder");
    const std::string texture = (fs::path(full).parent_path() / *safeTexture).string();

    const std::optional<Size> atlas = pngSize(texture); // a missing atlas is the renderer's to report
    SheetReader r;
    // Frames wait here so that a fault in a later one can still reject the sheet with nothing
    // stored.
    std::vector<SpriteFrame> parsed;
    parsed.reserve(frames->size());
    for (const auto& [name, desc] : frames->asDict()) {
        if (!desc.isDict()) return reject("frame '" + name + "' is not a dictionary");
        SpriteFrame f;
        f.name = name;
        f.texture = texture;
        bool sourceGiven = false;
        bool ok = true;
        if (format == 0) {
            float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, ow = 0, oh = 0;
            ok = r.number(desc, name, "x", true, x) && r.number(desc, name, "y", true, y) &&
                 r.number(desc, name, "width", true, w) && r.number(desc, name, "height", true, h) &&
                 r.number(desc, name, "offsetX", false, ox) && r.number(desc, name, "offsetY", false, oy) &&
                 r.number(desc, name, "originalWidth", false, ow) &&
                 r.number(desc, name, "originalHeight", false, oh);
            f.rect = Rect(x, y, w, h);
            f.offset = Vec2(ox, oy);
            // Both sides are needed; with only one given, the source size falls back to the
            // rectangle's size below.
            sourceGiven = desc.find("originalWidth") && desc.find("originalHeight");
            // The sign is dropped before frameFault runs, so an original width of -64 counts as 64
            // and is not rejected as negative.
            f.sourceSize = Size(std::abs(ow), std::abs(oh));
        } else if (format == 3) {
            ok = r.rect(desc, name, "textureRect", f.rect) && r.point(desc, name, "spriteOffset", f.offset) &&
                 r.size(desc, name, "spriteSourceSize", f.sourceSize);
            sourceGiven = desc.find("spriteSourceSize") != nullptr;
            f.rotated = desc["textureRotated"].asBool(false);
        } else {
            ok = r.rect(desc, name, "frame", f.rect) && r.point(desc, name, "offset", f.offset) &&
                 r.size(desc, name, "sourceSize", f.sourceSize);
            sourceGiven = desc.find("sourceSize") != nullptr;
            // Formats 1 and 2 share their keys, but the rotation flag is read only for format 2.
            f.rotated = format == 2 && desc["rotated"].asBool(false);
        }
        if (!ok) return reject(r.error());
        // Without a stated source size the picture counts as untrimmed.
        if (!sourceGiven) f.sourceSize = f.rect.size;
        if (const std::string fault = frameFault(f, atlas); !fault.empty()) return reject(fault);
        if (format == 3) {
            // Each alias becomes a full copy of the checked frame under another name. An entry
            // that is not a string, or is empty, is skipped without rejecting the sheet.
            for (const PlistValue& alias : desc["aliases"].asArray()) {
                if (!alias.isString() || alias.asString().empty()) continue;
                SpriteFrame copy = f;
                copy.name = alias.asString();
                parsed.push_back(std::move(copy));
            }
        }
        parsed.push_back(std::move(f));
    }

    // A name already in the cache is overwritten, and within one sheet the later entry wins. The
    // key is looked up before the move assignment empties the frame's name.
    for (SpriteFrame& f : parsed) frames_[f.name] = std::move(f);
    loadedSheets_.insert(full);
    return true;
}

// Stores the frame as given, without the checks made on a sheet's frames, and replaces one of the
// same name.
void SpriteFrameCache::addSpriteFrame(const SpriteFrame& frame) { frames_[frame.name] = frame; }

// Null when the name is unknown. Otherwise it points at the cache's own entry, so code that must
// keep the frame past removeAll needs a copy.
const SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : &it->second;
}

// Both are cleared together: a sheet still marked as loaded would make addSpriteFramesWithFile
// report success without bringing its frames back.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    loadedSheets_.clear();
}

} // namespace pel
