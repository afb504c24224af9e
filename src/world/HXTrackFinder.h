#pragma once
// The game's one path finder: A* on the 32 x 32 tile grid, four neighbours, Manhattan
// heuristic, binary-heap open list. It owns the obstacle grid the scene keeps up to date.
// Every tie between equal scores is settled by fixed rules (neighbour order, strict heap
// comparisons), so a given grid and query always yields the same route.

#include "engine/Geometry.h"

#include <array>
#include <cstdint>
#include <vector>

class HXTrackFinder {
public:
    static constexpr int kGridSize = 32;
    static constexpr int kMaxExpansions = 500;

    // The game's finder, created on first use. Separate instances serve tools and tests.
    static HXTrackFinder& getInstance();

    HXTrackFinder();

    // Everything blocked except the two streets (row 25, column 25) and the door tile.
    void clearObstruct();
    // Tiles are the point's coordinates truncated to integers; tiles off the grid are ignored.
    void addObstruct(pel::Vec2 p);
    void removeObstruct(pel::Vec2 p);
    // Off the grid counts as blocked.
    bool isObstruct(int x, int y) const;

    std::vector<pel::Vec2> find(int x0, int y0, int x1, int y1);
    // Path from (x0, y0), start left out, to the first tile taken from the open list within
    // Manhattan distance `near` of (x1, y1); the single point (x0, y0) when that is the start
    // itself; empty when nothing is found within the expansion cap or either end is off the grid.
    // The target may be blocked (a chair, a counter): it is entered as the last step.
    std::vector<pel::Vec2> findNear(int x0, int y0, int x1, int y1, int near);

private:
    struct Node {
        int32_t x, y, score, cost, father;
    };
    using TileFlags = std::array<uint8_t, kGridSize * kGridSize>;

    static int tileIndex(int x, int y) { return y * kGridSize + x; }
    static bool onGrid(int x, int y) { return x >= 0 && x < kGridSize && y >= 0 && y < kGridSize; }

    void resetSearch();
    void openNote(int x, int y, int score, int cost, int father);
    // Neighbours worth looking at, in the order (x+1, y), (x, y+1), (x-1, y), (x, y-1).
    int getArounds(int x, int y, int x1, int y1, std::array<int, 4>& tiles) const;
    bool isOpen(int tile) const { return flags_[static_cast<std::size_t>(tile)] & kOpen; }
    std::vector<pel::Vec2> getPath(int x0, int y0, int id) const;

    int heapScore(std::size_t position) const { return heap_[position - 1].score; }
    void siftUp(std::size_t position);
    void siftDown(std::size_t position);
    int popRoot();

    // Per-tile search flags, one byte per tile: a copy of the obstacle grid taken at the start
    // of a search, plus the open and closed marks, so a neighbour is judged by one load.
    static constexpr uint8_t kBlocked = 1, kOpen = 2, kClosed = 4;

    TileFlags obstacles_{};
    // Search scratch, reused between searches.
    TileFlags flags_{};
    std::array<int32_t, kGridSize * kGridSize> nodeIds_{};
    std::vector<Node> nodes_;
    // Open node ids with a copy of their score F, so heap comparisons stay within the heap;
    // heap position p is element p - 1.
    struct HeapEntry {
        int32_t score, id;
    };
    std::vector<HeapEntry> heap_;
};
