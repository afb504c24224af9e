#include "world/HXTrackFinder.h"

#include "world/HXRule.h"

#include <climits>

namespace {
constexpr int kStepCost = 10;
}

HXTrackFinder::HXTrackFinder() { clearObstruct(); }

void HXTrackFinder::clearObstruct() {
    obstacles_.fill(kBlocked); // the border too, for good
    for (int i = 0; i < kGridSize; ++i) {
        obstacles_[static_cast<std::size_t>(cellOf(i, HXRule::kStreetRow))] = 0;
        obstacles_[static_cast<std::size_t>(cellOf(HXRule::kStreetColumn, i))] = 0;
    }
    pel::Vec2 door = HXRule::getDoorPos();
    removeObstruct(door);
}

void HXTrackFinder::addObstruct(pel::Vec2 p) {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (onGrid(x, y)) obstacles_[static_cast<std::size_t>(cellOf(x, y))] = kBlocked;
}

void HXTrackFinder::removeObstruct(pel::Vec2 p) {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (onGrid(x, y)) obstacles_[static_cast<std::size_t>(cellOf(x, y))] = 0;
}

bool HXTrackFinder::isObstruct(int x, int y) const {
    return !onGrid(x, y) || obstacles_[static_cast<std::size_t>(cellOf(x, y))] != 0;
}

std::vector<pel::Vec2> HXTrackFinder::find(int x0, int y0, int x1, int y1) { return findNear(x0, y0, x1, y1, 0); }

// The steps of the search come first and are marked inline, so that the compiler folds them
// into the search loop instead of calling them once or more per node.

inline void HXTrackFinder::resetSearch() {
    flags_ = obstacles_; // nothing open or closed
    heapCount_ = 0;
}

inline void HXTrackFinder::openNote(int cell, int score, int cost, int father) {
    flags_[static_cast<std::size_t>(cell)] |= kOpen;
    costs_[static_cast<std::size_t>(cell)] = cost;
    fathers_[static_cast<std::size_t>(cell)] = static_cast<int16_t>(father);
    siftUp(++heapCount_, {score, cell});
}

// The border cells are blocked, so offsets never leave the bordered grid.
inline int HXTrackFinder::getArounds(int cell, std::array<int, 4>& cells) const {
    static constexpr int kSteps[4] = {1, kStride, -1, -kStride};
    int count = 0;
    for (int step : kSteps) {
        const int next = cell + step;
        if (flags_[static_cast<std::size_t>(next)] & (kBlocked | kClosed)) continue;
        cells[static_cast<std::size_t>(count++)] = next;
    }
    return count;
}

// Every father link adds one step of cost and ends at the start, the only node on its tile, so
// a node's cost tells the path's length and the path can be written from its end.
std::vector<pel::Vec2> HXTrackFinder::getPath(int x0, int y0, int cell) const {
    std::vector<pel::Vec2> path(static_cast<std::size_t>(costs_[static_cast<std::size_t>(cell)] / kStepCost));
    const int start = cellOf(x0, y0);
    for (std::size_t i = path.size(); cell != start; cell = fathers_[static_cast<std::size_t>(cell)])
        path[--i] = {static_cast<float>(cell % kStride - 1), static_cast<float>(cell / kStride - 1)};
    return path;
}

// Equal scores never move a node above its parent. The rising entry is written once, where it
// stops; the parents it passes move down one level each.
inline void HXTrackFinder::siftUp(int position, HeapEntry rising) {
    while (position > 1 && rising.score < heapAt(position / 2).score) {
        heapAt(position) = heapAt(position / 2);
        position /= 2;
    }
    heapAt(position) = rising;
}

// From the root. The smaller child is chosen with the left one winning a tie, and the sinking
// entry stays put on a tie with it: the same moves as comparing it with each child in turn.
inline void HXTrackFinder::siftDown(HeapEntry sinking) {
    int position = 1;
    for (int child = 2; child <= heapCount_; child = 2 * position) {
        child += heapAt(child + 1).score < heapAt(child).score;
        if (!(heapAt(child).score < sinking.score)) break;
        heapAt(position) = heapAt(child);
        position = child;
    }
    heapAt(position) = sinking;
}

inline int HXTrackFinder::popRoot() {
    const int cell = heapAt(1).cell;
    uint8_t& flags = flags_[static_cast<std::size_t>(cell)];
    flags = static_cast<uint8_t>((flags & ~kOpen) | kClosed);
    const HeapEntry last = heapAt(heapCount_);
    heapAt(heapCount_--) = {INT_MAX, -1}; // the sentinel, just past the new last entry
    if (heapCount_ > 0) siftDown(last);
    return cell;
}

std::vector<pel::Vec2> HXTrackFinder::findNear(int x0, int y0, int x1, int y1, int near) {
    if (!onGrid(x0, y0) || !onGrid(x1, y1)) return {};
    const int target = cellOf(x1, y1);
    resetSearch();
    // The target is listed whatever its state: it may be blocked (a chair) and is never closed
    // while the search runs, as taking it ends the search. Dropping its obstacle mark from the
    // search's copy lists it without a test per neighbour.
    flags_[static_cast<std::size_t>(target)] = 0;
    const int start = cellOf(x0, y0);
    openNote(start, 0, 0, start);
    for (int expanded = 0; heapCount_ > 0 && expanded < kMaxExpansions; ++expanded) {
        const int current = popRoot();
        if (distance(current, target) <= near) {
            std::vector<pel::Vec2> path = getPath(x0, y0, current);
            if (path.empty()) path.push_back({static_cast<float>(x0), static_cast<float>(y0)});
            return path;
        }
        std::array<int, 4> arounds;
        const int count = getArounds(current, arounds);
        const int cost = costs_[static_cast<std::size_t>(current)] + kStepCost;
        for (int i = 0; i < count; ++i) {
            const int cell = arounds[static_cast<std::size_t>(i)];
            const int score = cost + kStepCost * distance(cell, target);
            if (!(flags_[static_cast<std::size_t>(cell)] & kOpen)) {
                openNote(cell, score, cost, current);
                continue;
            }
            if (cost < costs_[static_cast<std::size_t>(cell)]) {
                costs_[static_cast<std::size_t>(cell)] = cost;
                fathers_[static_cast<std::size_t>(cell)] = static_cast<int16_t>(current);
                int position = 1; // the first match of a scan from the front
                while (heapAt(position).cell != cell) ++position;
                siftUp(position, {score, cell});
            }
        }
    }
    return {};
}

