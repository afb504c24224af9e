// The art generator run as the build runs it: a catalogue it cannot read stops the build with the
// file's name, instead of drawing sheets that lack that catalogue's pictures; the music it writes is
// Ogg Vorbis of the lengths a player hears, the same on every run; the pictures the game reads at
// launch are stored as they are, and those a browser downloads are small.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

pel::test::CommandRun artgen(const pel::test::TempDir& source, const pel::test::TempDir& output) {
    return pel::test::runCommand("'" PELMORA_BUILD_DIR "/pelmora_artgen' '" + source.str() + "' '" + output.str() + "' 2>&1");
}

TEST(ArtGenerator, ABrokenCatalogueStopsTheBuildAndIsNamed) {
    pel::test::TempDir source, output;
    std::filesystem::create_directories(source / "en");
    std::ofstream(source / "en" / "staticitem.plist") << "<?xml version=\"1.0\"?>\n<plist><array><dict><key>resId</key>\n";
    const pel::test::CommandRun broken = artgen(source, output);
    EXPECT_EQ(broken.status, 1) << broken.out;
    EXPECT_NE(broken.out.find("staticitem.plist"), std::string::npos) << broken.out;
    EXPECT_FALSE(std::filesystem::exists(output / "sceneobj.plist"));

    // Without the file the starter art is drawn all the same.
    std::filesystem::remove(source / "en" / "staticitem.plist");
    const pel::test::CommandRun missing = artgen(source, output);
    EXPECT_EQ(missing.status, 0) << missing.out;
    EXPECT_TRUE(std::filesystem::exists(output / "sceneobj.plist"));
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint64_t littleEndian(const std::string& bytes, size_t at, int width) {
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// What an Ogg Vorbis file says of itself: channels and rate from its identification header, its
// length from the sample position of its last page.
struct Vorbis {
    uint64_t channels = 0, rate = 0;
    double seconds = 0;
};
Vorbis vorbisOf(const std::string& bytes) {
    Vorbis v;
    const size_t id = bytes.find("\x01vorbis");
    const size_t last = bytes.rfind("OggS");
    if (bytes.compare(0, 4, "OggS") != 0 || id == std::string::npos || last == std::string::npos) return v;
    v.channels = littleEndian(bytes, id + 11, 1);
    v.rate = littleEndian(bytes, id + 12, 4);
    if (v.rate) v.seconds = static_cast<double>(littleEndian(bytes, last + 6, 8)) / static_cast<double>(v.rate);
    return v;
}

TEST(ArtGenerator, WritesTheMusicAsOggVorbisOfPiecesAndACueTheSameOnEveryRun) {
    pel::test::TempDir source, first, second;
    ASSERT_EQ(artgen(source, first).status, 0);
    ASSERT_EQ(artgen(source, second).status, 0);
    const struct {
        const char* file;
        double shortest, longest;
    } pieces[] = {{"yingye.ogg", 60, 120}, {"turbo.ogg", 60, 120}, {"morning.ogg", 60, 120}, {"contest.ogg", 2, 10}};
    for (const auto& piece : pieces) {
        const std::string bytes = bytesOf(first / piece.file);
        const Vorbis v = vorbisOf(bytes);
        EXPECT_EQ(v.channels, 1u) << piece.file;
        EXPECT_EQ(v.rate, 22050u) << piece.file;
        EXPECT_GE(v.seconds, piece.shortest) << piece.file;
        EXPECT_LE(v.seconds, piece.longest) << piece.file;
        EXPECT_EQ(bytes, bytesOf(second / piece.file)) << piece.file << " differs between two runs";
    }
}

// The sheets and tiles are read at every launch: their pixels are stored, so a launch copies them
// instead of inflating them, and every file is still a PNG any program reads. The share picture and
// the page's icons are downloaded: they stay compressed.
TEST(ArtGenerator, StoresThePicturesALaunchReadsAndCompressesTheDownloadedOnes) {
    pel::test::TempDir source, output;
    ASSERT_EQ(artgen(source, output).status, 0);
    auto bigEndian = [](const std::string& bytes, size_t at) {
        uint64_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const struct {
        const char* file;
        bool stored;
    } pictures[] = {{"roles.png", true},      {"sceneobj.png", true},      {"UI.png", true},
                    {"tiles.png", true},      {"bg_tile.png", true},       {"en/promote.png", false},
                    {"web/icon-512.png", false}};
    for (const auto& p : pictures) {
        const std::string bytes = bytesOf(output / p.file);
        ASSERT_GE(bytes.size(), 33u) << p.file;
        ASSERT_EQ(bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0) << p.file;
        const uint64_t pixels = bigEndian(bytes, 16) * bigEndian(bytes, 20) * 4;
        if (p.stored) EXPECT_GT(bytes.size(), pixels) << p.file << " is compressed";
        else EXPECT_LT(bytes.size(), pixels / 4) << p.file << " is hardly compressed";
    }
}

} // namespace
