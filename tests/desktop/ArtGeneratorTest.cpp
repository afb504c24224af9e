// The art generator run as the build runs it: a catalogue it cannot read stops the build with the
// file's name, instead of drawing sheets that lack that catalogue's pictures.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct ArtRun {
    int status = -1;
    std::string out;
};

ArtRun artgen(const pel::test::TempDir& source, const pel::test::TempDir& output) {
    const std::string command = "'" PELMORA_BUILD_DIR "/pelmora_artgen' '" + source.str() + "' '" + output.str() + "' 2>&1";
    ArtRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(ArtGenerator, ABrokenCatalogueStopsTheBuildAndIsNamed) {
    pel::test::TempDir source, output;
    std::filesystem::create_directories(source / "en");
    std::ofstream(source / "en" / "staticitem.plist") << "<?xml version=\"1.0\"?>\n<plist><array><dict><key>resId</key>\n";
    const ArtRun broken = artgen(source, output);
    EXPECT_EQ(broken.status, 1) << broken.out;
    EXPECT_NE(broken.out.find("staticitem.plist"), std::string::npos) << broken.out;
    EXPECT_FALSE(std::filesystem::exists(output / "sceneobj.plist"));

    // Without the file the starter art is drawn all the same.
    std::filesystem::remove(source / "en" / "staticitem.plist");
    const ArtRun missing = artgen(source, output);
    EXPECT_EQ(missing.status, 0) << missing.out;
    EXPECT_TRUE(std::filesystem::exists(output / "sceneobj.plist"));
}

} // namespace
