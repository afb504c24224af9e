// The interface and the automatic player work with what they were handed when made: no file of
// theirs reaches a singleton through getInstance().

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace pel::test {
namespace {

TEST(SingletonReach, TheInterfaceAndTheAutomaticPlayerCallNoGetInstance) {
    std::vector<std::string> hits;
    for (const char* folder : {"src/ui", "src/autoplay"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(PELMORA_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (line.substr(0, line.find("//")).find("getInstance(") != std::string::npos)
                    hits.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    std::ostringstream all;
    for (const std::string& hit : hits) all << hit << "\n";
    EXPECT_TRUE(hits.empty()) << all.str();
}

} // namespace
} // namespace pel::test
