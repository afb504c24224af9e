/*
 * Finds a shortest route on a 32 x 32 grid with A*. Routes are compared tile by tile, so ties
 * matter as much as length: neighbour order and heap swaps together pick one route among equals.
 * findNear drives one Search per call; its nodes are never removed, so their indices serve as ids
 * in heap, nodeAt and father.
 */
#include "ReferenceTrackFinder.h"

#include <cstdlib>
#include <set>
#include <utility>

namespace reference {
namespace {

struct Node {
    int x, y;
    int f, g;
    int father;
};

bool inside(int x, int y) { return 0 <= x && x <= 31 && 0 <= y && y <= 31; }

int manhattan(int ax, int ay, int bx, int by) { return std::abs(ax - bx) + std::abs(ay - by); }

struct Search {
    const Grid& blocked;
    std::vector<Node> nodes;
    std::vector<int> heap{-1}; // heap[p] is position p; slot 0 unused
    std::vector<std::vector<int>> nodeAt = std::vector<std::vector<int>>(32, std::vector<int>(32, -1));
    std::set<std::pair<int, int>> openTiles, closedTiles;

    int fOf(int position) const { return nodes[heap[position]].f; }
    int size() const { return static_cast<int>(heap.size()) - 1; }

    void up(int p) {
        if (p <= 1) return;
        // Strictly less: an entry with an equal f stays below the older one. Using <= would change
        // which of several equal routes is found.
        if (fOf(p) < fOf(p / 2)) {
            std::swap(heap[p], heap[p / 2]);
            up(p / 2);
        }
    }

    void down(int p) {
        int smallest = p;
        if (2 * p <= size() && fOf(2 * p) < fOf(p)) smallest = 2 * p;
        // Compared with the smaller of parent and left child, so the left child wins a tie.
        if (2 * p + 1 <= size() && fOf(2 * p + 1) < fOf(smallest)) smallest = 2 * p + 1;
        if (smallest != p) {
            std::swap(heap[p], heap[smallest]);
            down(smallest);
        }
    }

    void open(int x, int y, int f, int g, int father) {
        nodes.push_back(Node{x, y, f, g, father});
        int id = static_cast<int>(nodes.size()) - 1;
        nodeAt[y][x] = id;
        openTiles.insert({x, y});
        heap.push_back(id);
        up(size());
    }

    // Needs a non-empty heap. The last entry moves to the root and sinks, which also settles the
    // order among equal f values.
    int takeRoot() {
        int id = heap[1];
        openTiles.erase({nodes[id].x, nodes[id].y});
        closedTiles.insert({nodes[id].x, nodes[id].y});
        if (size() > 1) {
            heap[1] = heap.back();
            heap.pop_back();
            down(1);
        } else {
            heap.pop_back();
        }
        return id;
    }
};

} // namespace

Result findNear(const Grid& blocked, int x0, int y0, int x1, int y1, int near) {
    Result result;
    // The early return keeps the default outcome, OffGrid, and an empty path.
    if (!inside(x0, y0) || !inside(x1, y1)) return result;
    Search s{blocked, {}, {-1}, std::vector<std::vector<int>>(32, std::vector<int>(32, -1)), {}, {}};
    s.open(x0, y0, 0, 0, 0);
    int taken = 0;
    while (true) {
        if (s.size() == 0) {
            result.outcome = Outcome::OpenListEmpty;
            return result;
        }
        // Counts expanded tiles, so the goal must be among the first 500 taken.
        if (taken == 500) {
            result.outcome = Outcome::ExpansionCap;
            return result;
        }
        int id = s.takeRoot();
        // A copy, because open() appends to nodes and may move them.
        Node current = s.nodes[id];
        if (manhattan(current.x, current.y, x1, y1) <= near) {
            std::vector<pel::Vec2> backwards;
            // The start tile is left out of the path, unless it already lies within near and
            // becomes the whole path.
            for (int n = id; !(s.nodes[n].x == x0 && s.nodes[n].y == y0); n = s.nodes[n].father)
                backwards.push_back({float(s.nodes[n].x), float(s.nodes[n].y)});
            result.path.assign(backwards.rbegin(), backwards.rend());
            if (result.path.empty()) result.path.push_back({float(x0), float(y0)});
            result.outcome = Outcome::Found;
            return result;
        }
        const int dx[] = {1, 0, -1, 0};
        const int dy[] = {0, 1, 0, -1};
        for (int k = 0; k < 4; ++k) {
            int nx = current.x + dx[k], ny = current.y + dy[k];
            bool isTarget = nx == x1 && ny == y1;
            // The target skips this test, so a blocked target can be entered as the last tile.
            bool usable = inside(nx, ny) && !blocked[ny][nx] && s.closedTiles.count({nx, ny}) == 0;
            if (!isTarget && !usable) continue;
            int g = current.g + 10;
            // From (0, 25) to (31, 25), the neighbour (1, 25) gets g = 10 and f = 10 + 10 x 30 =
            // 310.
            int f = g + 10 * manhattan(x1, y1, nx, ny);
            if (s.openTiles.count({nx, ny})) {
                Node& other = s.nodes[s.nodeAt[ny][nx]];
                if (g < other.g) {
                    other.g = g;
                    other.f = f;
                    other.father = id;
                    // An open tile has its node in the heap, so the scan ends. Its f only fell, so
                    // moving up is enough.
                    int position = 1;
                    while (s.heap[position] != s.nodeAt[ny][nx]) ++position;
                    s.up(position);
                }
            } else {
                s.open(nx, ny, f, g, id);
            }
        }
        ++taken;
    }
}

} // namespace reference
