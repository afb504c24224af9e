// A seeded game draws the same numbers on every platform only if every draw comes from the engine's
// generator: the C library's rand() differs between libraries and is never used.

#include "SourceLines.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace pel::test {
namespace {

TEST(RandomSource, NoCodeOfTheGameCallsTheCLibrarysRand) {
    const std::regex call(R"((^|[^A-Za-z0-9_.>])s?rand\s*\()");
    std::ostringstream hits;
    forEachSourceLine({"engine", "src", "desktop", "web"}, [&](const std::string& file, int number, const std::string& code) {
        if (std::regex_search(code, call)) hits << file << ":" << number << ": " << code << "\n";
    });
    EXPECT_TRUE(hits.str().empty()) << hits.str();
}

} // namespace
} // namespace pel::test
