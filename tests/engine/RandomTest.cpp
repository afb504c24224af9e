/*
 * Pins down the shared random generator: equal seeds repeat a sequence exactly, and integers,
 * floats, doubles and coin flips stay in their ranges. The tests work on one shared object, so
 * each seeds it before drawing and does not depend on which test ran earlier.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

namespace pel::test {
namespace {

// Reseeds, then mixes integer and float draws so both kinds are compared. The floats are scaled by
// a million and cut to integers, which lets one vector hold everything.
std::vector<int> draws(std::uint64_t seed) {
    Random& r = Random::shared();
    r.seed(seed);
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(r.uniformInt(1, 100));
    for (int i = 0; i < 10; ++i) out.push_back(static_cast<int>(r.unit() * 1e6f));
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameNumbers) {
    const std::vector<int> a = draws(42);
    EXPECT_EQ(draws(42), a);
    EXPECT_NE(draws(43), a);
    // The seed reported is the one last set, even after the 60 draws made since.
    EXPECT_EQ(Random::shared().currentSeed(), 43u);

    // Replays and seeded tests rely on the exact sequence staying the same from build to build.
    Random::shared().seed(20160618);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::shared().uniformInt(0, 999));
    EXPECT_EQ(first, (std::vector<int>{117, 84, 443, 553, 348, 263, 567, 823}));
}

TEST(RandomTest, UniformIntCoversTheClosedRange) {
    Random& r = Random::shared();
    r.seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.uniformInt(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    // The values -2 to 3 are six; 2000 draws leave practically no chance of missing one.
    EXPECT_EQ(seen.size(), 6u); // both ends included
    for (int i = 0; i < 100; ++i) {
        int v = r.uniformInt(10, 5); // swapped bounds
        ASSERT_GE(v, 5);
        ASSERT_LE(v, 10);
    }
    EXPECT_EQ(r.uniformInt(4, 4), 4);
    for (int i = 0; i < 100; ++i) {
        // INT_MIN to INT_MAX spans 2^32 values, more than 32 bits can count. Any int is a valid
        // result, so nothing is asserted.
        int v = r.uniformInt(INT_MIN, INT_MAX); // the widest range must not overflow
        (void)v;
    }
    for (int i = 0; i < 2000; ++i) {
        float u = r.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

TEST(RandomTest, CoinAndDoubleStayInRangeAndRepeatWithTheSeed) {
    Random& r = Random::shared();
    r.seed(99);
    int heads = 0;
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) {
        heads += r.coin() ? 1 : 0;
        const double u = r.unitDouble();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        first.push_back(u);
    }
    // A fair coin gives about 500 with a deviation near 16, so these bounds are very loose.
    EXPECT_GT(heads, 400);
    EXPECT_LT(heads, 600);
    r.seed(99);
    for (int i = 0; i < 1000; ++i) {
        // The flip is discarded but still made, so that the calls follow the same order as in the
        // first pass.
        r.coin();
        ASSERT_EQ(r.unitDouble(), first[static_cast<std::size_t>(i)]);
    }
}

} // namespace
} // namespace pel::test
