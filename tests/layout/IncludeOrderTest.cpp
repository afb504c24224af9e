// The tree keeps the README's layer order: no quoted #include climbs it.

#include "IncludeOrder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace pel::test {
namespace {

// Puts each message on a line of its own, so a failing test prints the whole list at once instead
// of only the first offence.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(IncludeOrder, NoIncludeOfTheTreeClimbsTheReadmesOrder) {
    std::string error;
    // Runs on the real tree. A README that cannot be read as a layer table stops the test here,
    // because an empty order would leave no folder to scan and the check below would pass without
    // looking at anything.
    const std::vector<std::string> layers = readLayerOrder(fs::path(PELMORA_SOURCE_DIR) / "README.md", error);
    ASSERT_TRUE(error.empty()) << error;
    // Only the folders in the order are scanned, so one that dropped out of the table would go
    // unchecked in silence. This loop turns that into a failure.
    for (const char* folder : {"engine", "src/app", "src/scene", "src/ui", "desktop", "bench"})
        EXPECT_NE(std::find(layers.begin(), layers.end(), folder), layers.end()) << folder << " is missing from the order";
    const std::vector<std::string> climbing = climbingIncludes(PELMORA_SOURCE_DIR, layers);
    EXPECT_TRUE(climbing.empty()) << joined(climbing);
}

// A small tree with three layers and a README giving their order.
class IncludeOrderFixture : public ::testing::Test {
protected:
    // Bottom to top, the order is engine, src/app, src/scene. The second table, under "Other",
    // must not add tests/ to it, and `engine/` must read back without its slash.
    void SetUp() override {
        write("README.md", "# Game\n\n## Source layout\n\n| folder | what |\n|---|---|\n| `engine/` | platform |\n"
                           "| `src/app` | start |\n| `src/scene` | the scene |\n\n## Other\n\n| `tests/` | not a layer |\n");
        write("engine/Node.h", "#pragma once\n");
        write("src/app/Names.h", "#pragma once\n#include \"engine/Node.h\"\n#include <string>\n");
        // Found under src/ as src/app/Names.h, one layer down, so it is allowed.
        write("src/scene/Scene.h", "#pragma once\n#include \"app/Names.h\"\n");
        // The same header reached in two ways: beside the including file, and through src/. Both
        // stay within src/scene.
        write("src/scene/Scene.cpp", "#include \"Scene.h\"\n#include \"scene/Scene.h\"\n");
    }
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((tree.path() / file).parent_path());
        std::ofstream(tree.path() / file) << text;
    }
    // Reads the order back from the fixture's README and checks the tree against it. EXPECT_EQ is
    // used because an ASSERT macro cannot return from a function that has a value to give.
    std::vector<std::string> check() {
        std::string error;
        const std::vector<std::string> layers = readLayerOrder(tree.path() / "README.md", error);
        EXPECT_EQ(layers, (std::vector<std::string>{"engine", "src/app", "src/scene"})) << error;
        return climbingIncludes(tree.path(), layers);
    }
    TempDir tree;
};

TEST_F(IncludeOrderFixture, IncludesDownwardsAndWithinALayerPass) { EXPECT_EQ(check(), std::vector<std::string>{}); }

TEST_F(IncludeOrderFixture, AnUpwardIncludeFailsNamingTheFileTheLineAndBothLayers) {
    write("src/app/Start.cpp", "#include \"app/Names.h\"\n\n#include \"scene/Scene.h\"\n");
    // Spaces between the # and the word are valid C++, so this spelling has to be caught as well.
    write("engine/Node.cpp", "#  include \"app/Names.h\"\n");
    std::vector<std::string> climbing = check();
    // Sorted so that the test does not depend on the order in which the folders are walked.
    std::sort(climbing.begin(), climbing.end());
    EXPECT_EQ(climbing, (std::vector<std::string>{
                            "engine/Node.cpp:1: engine includes src/app/Names.h, of src/app above it",
                            "src/app/Start.cpp:3: src/app includes src/scene/Scene.h, of src/scene above it",
                        }));
}

TEST_F(IncludeOrderFixture, AnIncludeOfNoFileOrOfAFolderOutsideTheLayersFails) {
    write("tests/Helper.h", "#pragma once\n");
    // Two separate faults: the first name resolves nowhere, the second is found under tests/, a
    // folder the order does not list.
    write("src/app/Start.cpp", "#include \"app/Gone.h\"\n#include \"Helper.h\"\n");
    std::vector<std::string> climbing = check();
    std::sort(climbing.begin(), climbing.end());
    EXPECT_EQ(climbing, (std::vector<std::string>{
                            "src/app/Start.cpp:1: \"app/Gone.h\" is no file of the tree",
                            "src/app/Start.cpp:2: tests/Helper.h is in no layer of the order",
                        }));
}

TEST(IncludeOrder, AReadmeWithoutTheLayoutTableIsAClearError) {
    TempDir tree;
    std::ofstream(tree.path() / "README.md") << "# Game\n\nNo layout here.\n";
    std::string error;
    EXPECT_TRUE(readLayerOrder(tree.path() / "README.md", error).empty());
    EXPECT_NE(error.find("has no table of folders under \"## Source layout\""), std::string::npos) << error;
}

} // namespace
} // namespace pel::test
