// A seeded game draws the same numbers on every platform only if every draw comes from the engine's
// generator: the C library's rand() differs between libraries and is never used.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace pel::test {
namespace {

TEST(RandomSource, NoCodeOfTheGameCallsTheCLibrarysRand) {
    const std::regex call(R"((^|[^A-Za-z0-9_.>])s?rand\s*\()");
    std::vector<std::string> hits;
    for (const char* folder : {"engine", "src", "desktop", "web"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(PELMORA_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string code = line.substr(0, line.find("//"));
                if (std::regex_search(code, call))
                    hits.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
            }
        }
    }
    std::ostringstream all;
    for (const std::string& hit : hits) all << hit << "\n";
    EXPECT_TRUE(hits.empty()) << all.str();
}

} // namespace
} // namespace pel::test
