// The A* search for connection paths. Its state lives in flat per-slot cells
// stamped with the search that wrote them, so a search starts without
// clearing anything; it reads the square's path flags from one dense table of
// bytes, and no step allocates once the buffers have grown.

#include "map/grid/NodeGraph.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace drovenne {

namespace {

constexpr GridIndex straightOffsets[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// A diagonal step is allowed when at least one of the two nodes beside it is
// passable, so a path never squeezes between two blocked corners. The nodes
// beside it are straight neighbours, named by their place above.
struct DiagonalStep {
    GridIndex offset;
    int firstSide;
    int secondSide;
};
constexpr DiagonalStep diagonalSteps[] = {
    {{1, 1}, 0, 1},
    {{1, -1}, 2, 1},
    {{-1, -1}, 2, 3},
    {{-1, 1}, 0, 3},
};

// The eight directions in search order, with their slot offsets in the
// square (unsigned arithmetic wraps the negative ones).
struct InnerDirection {
    GridIndex offset;
    std::uint32_t slotOffset;
};
constexpr std::uint32_t SlotOffset(GridIndex offset)
{
    return static_cast<std::uint32_t>(offset.y * (2 * NodeGraph::Limit + 1) + offset.x);
}
constexpr auto innerDirections = [] {
    std::array<InnerDirection, 8> directions{};
    for (std::size_t k = 0; k < 4; ++k) {
        directions[k] = {straightOffsets[k], SlotOffset(straightOffsets[k])};
        directions[4 + k] = {diagonalSteps[k].offset, SlotOffset(diagonalSteps[k].offset)};
    }
    return directions;
}();

// Room for the goal, eight steps and one entry written but not kept.
constexpr std::size_t maxSteps = 10;

float Distance(std::int64_t dx, std::int64_t dy)
{
    const float fx = static_cast<float>(dx);
    const float fy = static_cast<float>(dy);
    return std::sqrt(fx * fx + fy * fy);
}

// The distance for every squared distance within the square, the same
// values the formula gives (the squares are exact in a float).
constexpr int distanceTableSize = 2 * (2 * NodeGraph::Limit) * (2 * NodeGraph::Limit) + 1;
const std::vector<float>& DistanceTable()
{
    static const std::vector<float> table = [] {
        std::vector<float> values(distanceTableSize);
        for (int squared = 0; squared < distanceTableSize; ++squared) {
            values[static_cast<std::size_t>(squared)] = std::sqrt(static_cast<float>(squared));
        }
        return values;
    }();
    return table;
}

// The heuristic, looked up where the table reaches.
float TableDistance(const std::vector<float>& table, GridIndex a, GridIndex b)
{
    const std::int64_t dx = std::int64_t(a.x) - b.x;
    const std::int64_t dy = std::int64_t(a.y) - b.y;
    const std::int64_t squared = dx * dx + dy * dy;
    if (squared < distanceTableSize) {
        return table[static_cast<std::size_t>(squared)];
    }
    return Distance(dx, dy);
}

int ChebyshevDistance(GridIndex a, GridIndex b)
{
    return static_cast<int>(std::max(std::abs(std::int64_t(a.x) - b.x), std::abs(std::int64_t(a.y) - b.y)));
}

// How far, in Chebyshev distance, the last expanded node of a path may stand
// from the goal: one step, or the farthest of the goal's exits. A step moves
// each coordinate by at most one, so a node reached at cost c that stands
// farther than range + this reach - c from the goal can never lead to it.
int GoalEntryReach(const Node& goal)
{
    int reach = 1;
    for (const Node* exit : goal.SpecialNeighbors()) {
        reach = std::max(reach, ChebyshevDistance(exit->Index(), goal.Index()));
    }
    return reach;
}

} // namespace

float NodeGraph::Heuristic(const Node& a, const Node& b)
{
    return Distance(std::int64_t(a.Index().x) - b.Index().x, std::int64_t(a.Index().y) - b.Index().y);
}

std::span<Node* const> NodeGraph::Neighbours(Node& n, Node& start, Node& goal)
{
    const int count = CollectSteps(n.slot, start, goal);
    neighbours.clear();
    for (int k = 0; k < count; ++k) {
        neighbours.push_back(&NodeAt(steps[static_cast<std::size_t>(k)].slot));
    }
    return neighbours;
}

// Fills `steps` with the nodes a path may step to from the node in `slot`,
// in search order, and returns their number. Inside the square it reads only
// the dense tables, never the node itself. Inlined, like the inner steps, into
// the search loop, whose expansions are too short to pay for the calls.
[[gnu::always_inline]] inline int NodeGraph::CollectSteps(std::uint32_t slot, Node& start, Node& goal)
{
    // A path leaves a station only through one of its exits.
    if (slot == start.slot) {
        if (steps.size() < start.specialNeighbors.size()) {
            steps.resize(start.specialNeighbors.size());
        }
        int count = 0;
        for (Node* exit : start.specialNeighbors) {
            if (exit->IsPassable()) {
                steps[static_cast<std::size_t>(count++)] = {exit->slot, exit->index};
            }
        }
        return count;
    }
    if (steps.size() < maxSteps) {
        steps.resize(maxSteps);
    }
    GridIndex at;
    std::uint8_t flags;
    bool isInner = false;
    if (slot < squareCount) {
        const std::uint32_t row = slot / unsigned(squareSide);
        const std::uint32_t column = slot % unsigned(squareSide);
        at = {static_cast<int>(column) - Limit, static_cast<int>(row) - Limit};
        flags = squarePathFlags[slot];
        isInner = column - 1 < unsigned(squareSide - 2) && row - 1 < unsigned(squareSide - 2);
    } else {
        const Node& n = NodeAt(slot);
        at = n.index;
        flags = *n.pathFlags;
    }
    int count = 0;
    // From an exit of the goal the goal itself comes first, although its
    // centre is blocked.
    if ((flags & Node::specialNeighborFlag) != 0 && NodeAt(slot).SpecialNeighborsContains(goal)) {
        steps[static_cast<std::size_t>(count++)] = {goal.slot, goal.index};
    }
    if (isInner) {
        return CollectInnerSteps(slot, at, flags, goal, count);
    }
    return CollectFreeSteps(at, flags, goal, count, [this, at](GridIndex offset) {
        const Node& m = GetNode(at + offset);
        return std::pair<std::uint32_t, std::uint8_t>{m.slot, *m.pathFlags};
    });
}

// The steps from a node inside the square, from the path flags of its eight
// neighbours taken in three loads and tested all at once.
[[gnu::always_inline]] inline int NodeGraph::CollectInnerSteps(
    std::uint32_t slot, GridIndex at, std::uint8_t flags, Node& goal, int count)
{
    constexpr int side = squareSide;
    const std::uint8_t* centre = squarePathFlags.get() + slot;
    std::uint32_t above;
    std::uint32_t level;
    std::uint32_t below;
    std::memcpy(&above, centre + side - 1, sizeof above);
    std::memcpy(&level, centre - 1, sizeof level);
    std::memcpy(&below, centre - side - 1, sizeof below);
    const auto byteAt = [](std::uint32_t row, int column) { return std::uint64_t((row >> (8 * column)) & 0xFF); };
    // One byte per direction, in the order steps are tried.
    const std::uint64_t around = byteAt(above, 1) | byteAt(level, 2) << 8 | byteAt(below, 1) << 16 |
        byteAt(level, 0) << 24 | byteAt(above, 2) << 32 | byteAt(below, 2) << 40 | byteAt(below, 0) << 48 |
        byteAt(above, 0) << 56;
    // A bit per direction: byte tests by carries, then gathered by a multiply.
    const auto anyOf = [around](std::uint8_t bitsToTest) {
        const std::uint64_t tested = around & (0x0101010101010101ull * bitsToTest);
        const std::uint64_t high = (tested + 0x7F7F7F7F7F7F7F7Full) & 0x8080808080808080ull;
        return static_cast<std::uint32_t>(((high >> 7) * 0x0102040810204080ull) >> 56);
    };
    const std::uint32_t passable = ~anyOf(Node::pathBlockingFlags) & 0xFF;
    // Diagonal k (bit 4 + k) needs straight k or the next one round free.
    const std::uint32_t straight = passable & 0xF;
    const std::uint32_t besideFree = (straight | straight >> 1 | (straight & 1) << 3) & 0xF;
    std::uint32_t taken = straight | (isAllowedDiagonalMove ? (passable >> 4 & besideFree) << 4 : 0);
    const bool isOnRiver = (flags & Node::riverFlag) != 0;
    const std::uint8_t needsCare = Node::specialNeighborFlag | (isOnRiver ? Node::riverFlag : std::uint8_t(0));
    const std::uint32_t careful = taken & anyOf(needsCare);
    for (std::uint32_t bits = careful; bits != 0; bits &= bits - 1) {
        const auto direction = static_cast<std::uint32_t>(std::countr_zero(bits));
        const std::uint32_t next = slot + innerDirections[direction].slotOffset;
        const std::uint8_t nextFlags = squarePathFlags[next];
        const bool isOtherExit =
            (nextFlags & Node::specialNeighborFlag) != 0 && !NodeAt(next).SpecialNeighborsContains(goal);
        const bool isAlongRiver = isOnRiver && (nextFlags & Node::riverFlag) != 0;
        if (isOtherExit || isAlongRiver) {
            taken &= ~(1u << direction);
        }
    }
    Step* const out = steps.data();
    for (; taken != 0; taken &= taken - 1) {
        const InnerDirection& to = innerDirections[std::countr_zero(taken)];
        out[count++] = {slot + to.slotOffset, at + to.offset};
    }
    return count;
}

// The straight and diagonal steps from the node at `at` with path flags
// `flags`; `probe` gives the slot and the path flags of the node at an offset.
template <typename Probe>
int NodeGraph::CollectFreeSteps(GridIndex at, std::uint8_t flags, Node& goal, int count, Probe probe)
{
    const bool isOnRiver = (flags & Node::riverFlag) != 0;
    const std::uint8_t needsCare = Node::specialNeighborFlag | (isOnRiver ? Node::riverFlag : std::uint8_t(0));
    // Whether a passable node may be stepped to: other stations' exits are
    // not walked through, and a path never runs along a river from one of
    // its nodes to the next. Most nodes need neither test.
    const auto mayEnter = [&](std::uint32_t slot, std::uint8_t mFlags) {
        if ((mFlags & needsCare) == 0) {
            return true;
        }
        if ((mFlags & Node::specialNeighborFlag) != 0 && !NodeAt(slot).SpecialNeighborsContains(goal)) {
            return false;
        }
        return !(isOnRiver && (mFlags & Node::riverFlag) != 0);
    };
    // Written unconditionally and kept only when taken: the outcome of each
    // test is hard to predict, so it is not branched on.
    const auto append = [&](std::uint32_t slot, GridIndex offset, bool isTaken) {
        steps[static_cast<std::size_t>(count)] = {slot, at + offset};
        count += isTaken ? 1 : 0;
    };
    bool isStraightPassable[4];
    for (int k = 0; k < 4; ++k) {
        const auto [slot, mFlags] = probe(straightOffsets[k]);
        isStraightPassable[k] = (mFlags & Node::pathBlockingFlags) == 0;
        append(slot, straightOffsets[k], isStraightPassable[k] & mayEnter(slot, mFlags));
    }
    if (!isAllowedDiagonalMove) {
        return count;
    }
    for (const DiagonalStep& step : diagonalSteps) {
        const auto [slot, mFlags] = probe(step.offset);
        const bool isPassable = (mFlags & Node::pathBlockingFlags) == 0;
        const bool isBesideFree = isStraightPassable[step.firstSide] | isStraightPassable[step.secondSide];
        append(slot, step.offset, isPassable & isBesideFree & mayEnter(slot, mFlags));
    }
    return count;
}

void NodeGraph::BeginSearch()
{
    if (++searchStamp == 0) {
        // After four billion searches the stamps wrap: forget them all once.
        for (SearchCell& cell : searchCells) {
            cell.stamp = 0;
            cell.reachStamp = 0;
        }
        searchStamp = 1;
    }
    frontier.Clear();
    path.clear();
    isPath = false;
}

// Whether the search will reach the goal: it does exactly when the goal is at
// most range + 1 steps away, because a node whose cost improves is expanded
// again until every cost up to range is the least one. A breadth-first walk
// over the same steps answers that far more cheaply than letting a hopeless
// search drain its frontier.
bool NodeGraph::IsGoalWithinReach(Node& start, Node& goal, int range)
{
    const int budget = range + GoalEntryReach(goal);
    reachQueue.clear();
    reachQueue.emplace_back(start.slot, 0);
    searchCells[start.slot].reachStamp = searchStamp;
    for (std::size_t head = 0; head < reachQueue.size(); ++head) {
        const auto [slot, cost] = reachQueue[head];
        if (cost > range) {
            continue;
        }
        const int count = CollectSteps(slot, start, goal);
        for (int k = 0; k < count; ++k) {
            const std::uint32_t next = steps[static_cast<std::size_t>(k)].slot;
            if (next == goal.slot) {
                return true;
            }
            SearchCell& cell = searchCells[next];
            if (cell.reachStamp != searchStamp) {
                cell.reachStamp = searchStamp;
                const GridIndex at = steps[static_cast<std::size_t>(k)].index;
                if (cost + 1 + ChebyshevDistance(at, goal.index) <= budget) {
                    reachQueue.emplace_back(next, cost + 1);
                }
            }
        }
    }
    return false;
}

const std::vector<Node*>& NodeGraph::Search(Node& start, Node& goal, int range)
{
    const std::vector<float>& distances = DistanceTable();
    BeginSearch();
    SearchCell& startCell = searchCells[start.slot];
    startCell.stamp = searchStamp;
    startCell.cost = 0;
    startCell.cameFrom = start.slot;
    frontier.Reserve(1);
    frontier.Push(start.slot, 0.0F);
    // A search that has not met its goal after a few expansions is most
    // likely hopeless; then find out cheaply whether it is.
    int expansionsBeforeReachTest = range + 2;
    while (!frontier.Empty()) {
        if (expansionsBeforeReachTest-- == 0 && &start != &goal && !IsGoalWithinReach(start, goal, range)) {
            break;
        }
        const std::uint32_t current = frontier.Pop();
        if (current == goal.slot) {
            isPath = true;
            break;
        }
        // No closed set: a node dequeued again is expanded again with its
        // current cost, which decides between equally good paths.
        const int cost = searchCells[current].cost;
        if (cost > range) {
            continue;
        }
        const int newCost = cost + 1;
        // Collecting may create nodes beyond the square, which grows
        // searchCells: cells are looked up afresh after it.
        const int count = CollectSteps(current, start, goal);
        frontier.Reserve(static_cast<std::size_t>(count));
        const Step* collected = steps.data();
        SearchCell* cells = searchCells.data();
        const std::uint32_t stamp = searchStamp;
        const float nextCost = static_cast<float>(newCost);
        // Queues the step's node when this is the first or a cheaper way to it.
        const auto relax = [&](const Step& step) {
            SearchCell& cell = cells[step.slot];
            if (cell.stamp != stamp || newCost < cell.cost) {
                cell.stamp = stamp;
                cell.cost = newCost;
                cell.cameFrom = current;
                frontier.Push(step.slot, nextCost + TableDistance(distances, step.index, goal.index));
            }
        };
        if (newCost <= range) {
            for (int k = 0; k < count; ++k) {
                relax(collected[k]);
            }
            continue;
        }
        // A node first reached one step past the range can only matter as
        // the goal: it would be dequeued and skipped, so it is not queued.
        for (int k = 0; k < count; ++k) {
            if (collected[k].slot == goal.slot) {
                relax(collected[k]);
            }
        }
    }
    if (isPath) {
        for (std::uint32_t slot = goal.slot; slot != start.slot; slot = searchCells[slot].cameFrom) {
            path.push_back(&NodeAt(slot));
        }
        path.push_back(&start);
        std::reverse(path.begin(), path.end());
    }
    return path;
}

} // namespace drovenne
