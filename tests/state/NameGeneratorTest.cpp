/*
 * Checks the surname and given-name lists of HXNameGenerator and the names drawn from them. Both
 * lists are pinned by size, by entries at their boundaries, by characters per entry and by the
 * absence of duplicates. The last test then seeds the shared Random, which create() draws from,
 * and expects the same names again after the same seed.
 */
#include "state/HXNameGenerator.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "天地" has 6
// bytes, 4 of them continuations, which gives 2.
std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(NameGenerator, SurnamesAreTheClassicSinglesThenDoubles) {
    const auto& s = HXNameGenerator::surnames();
    ASSERT_EQ(s.size(), 437u);
    EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 4), (std::vector<std::string>{"赵", "钱", "孙", "李"}));
    // The last of the 407 single surnames; the 30 double ones follow at 407 to 436.
    EXPECT_EQ(s[406], "公");
    EXPECT_EQ(std::vector<std::string>(s.begin() + 407, s.begin() + 411),
              (std::vector<std::string>{"万俟", "司马", "上官", "欧阳"}));
    EXPECT_EQ(s[435], "司徒");
    EXPECT_EQ(s[436], "司空");
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(characters(s[i]), i < 407 ? 1u : 2u) << i;
    EXPECT_EQ(std::set<std::string>(s.begin(), s.end()).size(), s.size());
}

TEST(NameGenerator, GivenNamesAreClassicPiecesThenFourHomelyOnes) {
    const auto& g = HXNameGenerator::givenNames();
    ASSERT_EQ(g.size(), 381u);
    EXPECT_EQ(std::vector<std::string>(g.begin(), g.begin() + 4),
              (std::vector<std::string>{"天地", "玄黄", "宇宙", "洪荒"}));
    EXPECT_EQ(g[375], "悦豫");
    EXPECT_EQ(g[376], "且康");
    // These follow the 377 classic pieces, at 377 to 380.
    EXPECT_EQ(std::vector<std::string>(g.end() - 4, g.end()), (std::vector<std::string>{"金旺", "土旺", "水旺", "财旺"}));
    for (const auto& name : g) EXPECT_EQ(characters(name), 2u) << name;
    EXPECT_EQ(std::set<std::string>(g.begin(), g.end()).size(), g.size());
}

TEST(NameGenerator, NamesComeFromTheListsAndRepeatWithTheSeed) {
    const auto& s = HXNameGenerator::surnames();
    const auto& g = HXNameGenerator::givenNames();
    std::set<std::string> all;
    // Holds each surname joined to each given name, 437 x 381 pairs, so a name can be looked up
    // without splitting it.
    for (const auto& a : s)
        for (const auto& b : g) all.insert(a + b);
    pel::Random::shared().seed(42);
    std::vector<std::string> first;
    for (int i = 0; i < 50; ++i) first.push_back(HXNameGenerator::create());
    // Seeding again restarts the sequence; without it the second run would go on from where the
    // first stopped.
    pel::Random::shared().seed(42);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(HXNameGenerator::create(), first[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(all.count(first[static_cast<std::size_t>(i)])) << first[static_cast<std::size_t>(i)];
    }
}

} // namespace
