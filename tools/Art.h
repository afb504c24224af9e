#pragma once
// The generated pictures and sounds, one function per family. Everything is drawn from fixed
// numbers and seeded generators only, so two builds write the same files.

#include "Sheet.h"

#include <optional>
#include <string>
#include <vector>

namespace art {

// Ids read from the hand-written catalogues, so that every picture the content names exists.
struct Catalogue {
    struct Furniture {
        int resId = 0;
        int type = 0; // 1 table, 2 seat, 3 stove, 4 counter, 5 decoration
    };
    std::vector<Furniture> furniture;
    std::vector<int> ingredients; // dish pictures: raw 30000 + id, cooked 20000 + id
    std::vector<int> props;       // "DaoJu%d"
    std::vector<int> heads;       // head ids carried by talent records
    std::vector<int> bodies;      // body ids carried by talent records
};

// Reads the catalogues of every language folder under `resDir`; missing files add nothing. Nothing
// when a catalogue cannot be read (each fault is printed).
std::optional<Catalogue> readCatalogue(const std::string& resDir);

void drawCharacters(Sheet& sheet, const Catalogue& catalogue); // roles
void drawSceneObjects(Sheet& sheet, const Catalogue& catalogue); // sceneobj: furniture, wall, dishes, emoji
void drawInterface(Sheet& sheet, const Catalogue& catalogue);    // UI: panels, buttons, icons, props
// The tile set "tiles.png", the map background "bg_tile.png", the share picture "promote.png" and the
// web page's icons "web/icon-192.png" and "web/icon-512.png".
bool writeTiles(const std::string& folder);
// Every sound the game plays, named after the sound: effects as WAV ("coin.wav" for "coin.mp3"),
// music as Ogg Vorbis ("yingye.ogg" for "yingye.mp3").
bool writeSounds(const std::string& folder);

inline RGBA rgb(int r, int g, int b, int a = 255) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}

// Deterministic pseudo-random numbers for textures and variations.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float unit() { return (next() & 0xFFFFFF) / float(0x1000000); }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }

private:
    uint32_t s_;
};

// Isometric projection inside a picture whose bottom corner stands on the tile's bottom corner:
// u runs down-right (+x tiles), v down-left (+y tiles), both -0.5..0.5 over one tile, h is height in px.
struct Iso {
    float cx, baseY; // bottom corner of the tile in the picture
    float tileW = 128, tileH = 64;
    P at(float u, float v, float h) const {
        return {cx + (u - v) * tileW / 2, baseY - tileH / 2 + (u + v) * tileH / 2 - h};
    }
};

// A box between u0..u1, v0..v1, h0..h1: its top and the two faces a viewer sees.
struct BoxColors {
    RGBA top, left, right;
};
void isoBox(Canvas& c, const Iso& iso, float u0, float u1, float v0, float v1, float h0, float h1, BoxColors col);
BoxColors boxColors(RGBA base);

} // namespace art
