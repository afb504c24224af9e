// The art generator run as the build runs it: a catalogue it cannot read stops the build with the
// file's name, instead of drawing sheets that lack that catalogue's pictures.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

} // namespace
