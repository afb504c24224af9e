#pragma once
// The restaurant's path finder (each world host owns one): A* on the 32 x 32 tile grid, four
// neighbours, Manhattan heuristic, binary-heap open list. It owns the obstacle grid the restaurant
// keeps up to date.
// Every tie between equal scores is settled by fixed rules (neighbour order, strict heap
// comparisons), so a given grid and query always yields the same route.

#include "engine/Geometry.h"
#include "world/UTMathGeometry.h"

#include <array>
#include <cstdlib>
#include <cstdint>
#include <vector>

class HXTrackFinder {
public:
    static constexpr int kGridSize = utmath::kMapTiles;
    static constexpr int kMaxExpansions = 500;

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
    // Tiles are kept as cells of a grid with a border one cell wide all round, always blocked,
    // so the four neighbours of any tile are plain offsets with no bounds checks.
    static constexpr int kStride = kGridSize + 2;
    static constexpr int kCells = kStride * kStride;

    static int cellOf(int x, int y) { return (y + 1) * kStride + (x + 1); }
    static bool onGrid(int x, int y) { return x >= 0 && x < kGridSize && y >= 0 && y < kGridSize; }
    // Manhattan distance between two cells, in tiles.
    static int distance(int a, int b) {
        return std::abs(a % kStride - b % kStride) + std::abs(a / kStride - b / kStride);
    }

    // A tile is opened at most once per search (closed tiles are never reopened, and taking the
    // target ends the search), so a node is named by its cell: its cost and father are kept per
    // cell, with no node-id map to go through, and the open list never holds more than one
    // entry per tile. Scores F live in the heap entries.
    struct HeapEntry {
        int32_t score, cell;
    };

    void resetSearch();
    void openNote(int cell, int score, int cost, int father);
    // Neighbour cells worth looking at, in the order (x+1, y), (x, y+1), (x-1, y), (x, y-1).
    int getArounds(int cell, std::array<int, 4>& cells) const;
    std::vector<pel::Vec2> getPath(int x0, int y0, int cell) const;

    // Heap positions are 1-based: position p is element p - 1, its children 2p and 2p + 1.
    HeapEntry& heapAt(int position) { return heap_[static_cast<std::size_t>(position - 1)]; }
    // The entry is passed in rather than read back from the heap: it has usually just been
    // written, and reading it back whole stalls on the two halves still being stored.
    void siftUp(int position, HeapEntry rising);
    void siftDown(HeapEntry sinking);
    int popRoot();

    using CellFlags = std::array<uint8_t, kCells>;
    static constexpr uint8_t kBlocked = 1, kOpen = 2, kClosed = 4;
    // The obstacle grid, border included.
    CellFlags obstacles_{};

    // Search scratch, reused between searches. Per cell, a copy of its obstacle mark taken at
    // the start of a search plus the open and closed marks, so a neighbour is judged by one load.
    CellFlags flags_{};
    // Cost G and father cell of the node on each cell. Read only for cells opened in the
    // current search, so never cleared.
    std::array<int32_t, kCells> costs_{};
    std::array<int16_t, kCells> fathers_{};
    // One spare element past the last entry holds a sentinel score no entry beats, so sifting
    // down compares a right child without first checking that it exists.
    std::array<HeapEntry, kGridSize * kGridSize + 1> heap_{};
    int heapCount_ = 0;
};
