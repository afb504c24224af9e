#include "ReferenceTrackFinder.h"
#include "world/HXTrackFinder.h"

#include <gtest/gtest.h>

#include <random>

namespace {
using Path = std::vector<pel::Vec2>;

Path points(std::initializer_list<std::pair<int, int>> tiles) {
    Path path;
    for (auto [x, y] : tiles) path.push_back({float(x), float(y)});
    return path;
}

// A finder with an open floor (like built premises) over tiles lo..hi on both axes.
HXTrackFinder withFloor(int lo, int hi) {
    HXTrackFinder finder;
    for (int y = lo; y <= hi; ++y)
        for (int x = lo; x <= hi; ++x) finder.removeObstruct({float(x), float(y)});
    return finder;
}
} // namespace

TEST(TrackFinder, StartsOnTheStreetsAndTheDoor) {
    HXTrackFinder finder;
    EXPECT_FALSE(finder.isObstruct(7, 25));
    EXPECT_FALSE(finder.isObstruct(25, 7));
    EXPECT_FALSE(finder.isObstruct(20, 24));
    EXPECT_TRUE(finder.isObstruct(20, 23));
    EXPECT_TRUE(finder.isObstruct(-1, 0));
    EXPECT_TRUE(finder.isObstruct(32, 5));
    finder.addObstruct({7.9f, 25.2f}); // truncated to (7, 25)
    EXPECT_TRUE(finder.isObstruct(7, 25));
    finder.addObstruct({-3, 40}); // off the grid: ignored
    finder.clearObstruct();
    EXPECT_FALSE(finder.isObstruct(7, 25));
}

TEST(TrackFinder, StreetRowEndToEnd) {
    HXTrackFinder finder;
    Path path = finder.find(0, 25, 31, 25);
    ASSERT_EQ(path.size(), 31u);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(path[i], pel::Vec2(float(i + 1), 25));
}

TEST(TrackFinder, SelfNearBlockedAndUnreachable) {
    HXTrackFinder finder = withFloor(15, 24);
    EXPECT_EQ(finder.find(18, 18, 18, 18), points({{18, 18}}));
    EXPECT_EQ(finder.findNear(18, 18, 19, 19, 2), points({{18, 18}}));

    // Near: stops at the first tile within 2 of the target.
    Path near = finder.findNear(15, 15, 20, 15, 2);
    ASSERT_FALSE(near.empty());
    EXPECT_EQ(near.back(), pel::Vec2(18, 15));

    // A chair is still reached: the path ends on it, every earlier tile is walkable.
    finder.addObstruct({22, 20});
    Path chair = finder.find(16, 16, 22, 20);
    ASSERT_EQ(chair.size(), 10u);
    EXPECT_EQ(chair.back(), pel::Vec2(22, 20));
    for (std::size_t i = 0; i + 1 < chair.size(); ++i)
        EXPECT_FALSE(finder.isObstruct(int(chair[i].x), int(chair[i].y)));

    // A fenced-in target on the premises: the open list runs dry.
    HXTrackFinder walled = withFloor(15, 24);
    for (auto [x, y] : {std::pair{17, 21}, {19, 21}, {18, 20}, {18, 22}}) walled.addObstruct({float(x), float(y)});
    EXPECT_TRUE(walled.find(16, 16, 18, 21).empty());

    // A fenced-in target on an open grid: more than 500 tiles to try, so the cap ends the search.
    HXTrackFinder open = withFloor(0, 31);
    reference::Grid grid(32, std::vector<bool>(32, false));
    for (auto [x, y] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) {
        open.addObstruct({float(x), float(y)});
        grid[y][x] = true;
    }
    EXPECT_TRUE(open.find(30, 30, 5, 5).empty());
    EXPECT_EQ(reference::findNear(grid, 30, 30, 5, 5, 0).outcome, reference::Outcome::ExpansionCap);
}

TEST(TrackFinder, OffGridEndsAreUnreachable) {
    HXTrackFinder finder;
    EXPECT_TRUE(finder.find(0, 25, -1, 25).empty());
    EXPECT_TRUE(finder.find(31, 25, 32, 25).empty());
    EXPECT_TRUE(finder.find(-1, 25, 5, 25).empty());
}

// The game's finder and the plain reading of the same rules agree on every route, ties included.
// One finder serves every round, so nothing a search or a grid leaves behind may leak into the next.
TEST(TrackFinder, MatchesAnIndependentReadingOnRandomGrids) {
    std::mt19937 random(20260618);
    int found = 0;
    HXTrackFinder finder;
    for (int round = 0; round < 400; ++round) {
        reference::Grid grid(32, std::vector<bool>(32, false));
        std::uniform_int_distribution<int> percent(0, 99), tile(0, 31), nearPick(0, 3);
        int density = round % 5 * 10; // 0 %, 10 % ... 40 % blocked
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool blocked = percent(random) < density;
                grid[y][x] = blocked;
                if (blocked) finder.addObstruct({float(x), float(y)});
                else finder.removeObstruct({float(x), float(y)});
            }
        for (int query = 0; query < 5; ++query) {
            int x0 = tile(random), y0 = tile(random), x1 = tile(random), y1 = tile(random);
            int near = nearPick(random) == 3 ? 2 : 0;
            reference::Result expected = reference::findNear(grid, x0, y0, x1, y1, near);
            Path actual = finder.findNear(x0, y0, x1, y1, near);
            ASSERT_EQ(actual, expected.path) << "round " << round << " from (" << x0 << ", " << y0 << ") to (" << x1
                                             << ", " << y1 << ") near " << near;
            found += expected.outcome == reference::Outcome::Found;
        }
    }
    EXPECT_GT(found, 500); // the comparison covered plenty of real routes, not only failures
}
