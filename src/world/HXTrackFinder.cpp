#include "world/HXTrackFinder.h"

#include "world/HXRule.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kStepCost = 10;
}

HXTrackFinder& HXTrackFinder::getInstance() {
    static HXTrackFinder instance;
    return instance;
}

HXTrackFinder::HXTrackFinder() {
    // Each expansion opens at most four nodes; reserving that keeps searches allocation-free.
    nodes_.reserve(kMaxExpansions * 4 + 1);
    heap_.reserve(kMaxExpansions * 4 + 1);
    clearObstruct();
}

void HXTrackFinder::clearObstruct() {
    obstacles_.fill(1);
    for (int i = 0; i < kGridSize; ++i) {
        obstacles_[tileIndex(i, HXRule::kStreetRow)] = 0;
        obstacles_[tileIndex(HXRule::kStreetColumn, i)] = 0;
    }
    pel::Vec2 door = HXRule::getDoorPos();
    removeObstruct(door);
}

void HXTrackFinder::addObstruct(pel::Vec2 p) {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (onGrid(x, y)) obstacles_[tileIndex(x, y)] = 1;
}

void HXTrackFinder::removeObstruct(pel::Vec2 p) {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (onGrid(x, y)) obstacles_[tileIndex(x, y)] = 0;
}

bool HXTrackFinder::isObstruct(int x, int y) const { return !onGrid(x, y) || obstacles_[tileIndex(x, y)] != 0; }

std::vector<pel::Vec2> HXTrackFinder::find(int x0, int y0, int x1, int y1) { return findNear(x0, y0, x1, y1, 0); }

std::vector<pel::Vec2> HXTrackFinder::findNear(int x0, int y0, int x1, int y1, int near) {
    if (!onGrid(x0, y0) || !onGrid(x1, y1)) return {};
    resetSearch();
    openNote(x0, y0, 0, 0, 0);
    for (int expanded = 0; !heap_.empty() && expanded < kMaxExpansions; ++expanded) {
        int current = popRoot();
        const Node here = nodes_[static_cast<std::size_t>(current)];
        if (std::abs(here.x - x1) + std::abs(here.y - y1) <= near) {
            std::vector<pel::Vec2> path = getPath(x0, y0, current);
            if (path.empty()) path.push_back({static_cast<float>(x0), static_cast<float>(y0)});
            return path;
        }
        std::array<int, 4> arounds;
        int count = getArounds(here.x, here.y, x1, y1, arounds);
        for (int i = 0; i < count; ++i) {
            int tile = arounds[static_cast<std::size_t>(i)];
            int nx = tile % kGridSize, ny = tile / kGridSize;
            int cost = here.cost + kStepCost;
            int score = cost + kStepCost * (std::abs(x1 - nx) + std::abs(y1 - ny));
            if (!isOpen(tile)) {
                openNote(nx, ny, score, cost, current);
                continue;
            }
            Node& known = nodes_[static_cast<std::size_t>(nodeIds_[tile])];
            if (cost < known.cost) {
                known.cost = cost;
                known.score = score;
                known.father = current;
                auto at = std::find_if(heap_.begin(), heap_.end(),
                                       [id = nodeIds_[tile]](const HeapEntry& e) { return e.id == id; });
                at->score = score;
                siftUp(static_cast<std::size_t>(at - heap_.begin()) + 1);
            }
        }
    }
    return {};
}

void HXTrackFinder::resetSearch() {
    nodes_.clear();
    heap_.clear();
    nodeIds_.fill(0);
    flags_ = obstacles_; // kBlocked where blocked, nothing open or closed
}

void HXTrackFinder::openNote(int x, int y, int score, int cost, int father) {
    int id = static_cast<int>(nodes_.size());
    int tile = tileIndex(x, y);
    flags_[static_cast<std::size_t>(tile)] |= kOpen;
    nodeIds_[tile] = id;
    nodes_.push_back({x, y, score, cost, father});
    heap_.push_back({score, id});
    siftUp(heap_.size());
}

int HXTrackFinder::getArounds(int x, int y, int x1, int y1, std::array<int, 4>& tiles) const {
    static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int count = 0;
    for (const auto& step : kSteps) {
        int nx = x + step[0], ny = y + step[1];
        bool isTarget = nx == x1 && ny == y1;
        if (!isTarget && (!onGrid(nx, ny) || (flags_[static_cast<std::size_t>(tileIndex(nx, ny))] & (kBlocked | kClosed))))
            continue;
        tiles[static_cast<std::size_t>(count++)] = tileIndex(nx, ny);
    }
    return count;
}

std::vector<pel::Vec2> HXTrackFinder::getPath(int x0, int y0, int id) const {
    std::vector<pel::Vec2> path;
    path.reserve(static_cast<std::size_t>(nodes_[static_cast<std::size_t>(id)].cost / kStepCost));
    for (const Node* node = &nodes_[static_cast<std::size_t>(id)]; node->x != x0 || node->y != y0;
         node = &nodes_[static_cast<std::size_t>(node->father)]) {
        path.push_back({static_cast<float>(node->x), static_cast<float>(node->y)});
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Equal scores never move a node above its parent. The rising entry is written once, where it
// stops; the parents it passes move down one level each.
void HXTrackFinder::siftUp(std::size_t position) {
    const HeapEntry rising = heap_[position - 1];
    while (position > 1 && rising.score < heapScore(position / 2)) {
        heap_[position - 1] = heap_[position / 2 - 1];
        position /= 2;
    }
    heap_[position - 1] = rising;
}

// The left child wins a tie with the right one; the sinking entry stays put on a tie.
void HXTrackFinder::siftDown(std::size_t position) {
    const std::size_t count = heap_.size();
    const HeapEntry sinking = heap_[position - 1];
    for (;;) {
        std::size_t best = position;
        int bestScore = sinking.score;
        std::size_t left = 2 * position, right = left + 1;
        if (left <= count && heapScore(left) < bestScore) {
            best = left;
            bestScore = heapScore(left);
        }
        if (right <= count && heapScore(right) < bestScore) best = right;
        if (best == position) break;
        heap_[position - 1] = heap_[best - 1];
        position = best;
    }
    heap_[position - 1] = sinking;
}

int HXTrackFinder::popRoot() {
    int id = heap_.front().id;
    const Node& node = nodes_[static_cast<std::size_t>(id)];
    int tile = tileIndex(node.x, node.y);
    uint8_t& flags = flags_[static_cast<std::size_t>(tile)];
    flags = static_cast<uint8_t>((flags & ~kOpen) | kClosed);
    heap_.front() = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) siftDown(1);
    return id;
}
