// The A* search for connection paths. Its state lives in flat per-node cells
// stamped with the search that wrote them, so a search starts without
// clearing anything, and no step allocates once the buffers have grown.

#include "map/grid/NodeGraph.h"

#include <algorithm>
#include <cmath>

namespace drovenne {

namespace {

constexpr GridIndex straightOffsets[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// A diagonal step is allowed when at least one of the two nodes beside it is
// passable, so a path never squeezes between two blocked corners.
struct DiagonalStep {
    GridIndex offset;
    GridIndex firstSide;
    GridIndex secondSide;
};
constexpr DiagonalStep diagonalSteps[] = {
    {{1, 1}, {0, 1}, {1, 0}},
    {{1, -1}, {0, -1}, {1, 0}},
    {{-1, -1}, {0, -1}, {-1, 0}},
    {{-1, 1}, {0, 1}, {-1, 0}},
};

struct FrontierLater {
    template <typename Entry> bool operator()(const Entry& a, const Entry& b) const
    {
        return a.priority > b.priority || (a.priority == b.priority && a.order > b.order);
    }
};

} // namespace

float NodeGraph::Heuristic(const Node& a, const Node& b)
{
    const float dx = static_cast<float>(a.Index().x - b.Index().x);
    const float dy = static_cast<float>(a.Index().y - b.Index().y);
    return std::sqrt(dx * dx + dy * dy);
}

std::span<Node* const> NodeGraph::Neighbours(Node& n, Node& start, Node& goal)
{
    neighbours.clear();
    // A path leaves a station only through one of its exits.
    if (&n == &start) {
        for (Node* exit : n.specialNeighbors) {
            if (exit->IsPassable()) {
                neighbours.push_back(exit);
            }
        }
        return neighbours;
    }
    // From an exit of the goal the goal itself comes first, although its
    // centre is blocked.
    if (n.SpecialNeighborsContains(goal)) {
        neighbours.push_back(&goal);
    }
    const bool isOnRiver = n.IsRiverOccupied();
    const auto consider = [&](Node& m) {
        // Other stations' exits are not walked through, and a path never runs
        // along a river from one of its nodes to the next.
        if (!m.specialNeighbors.empty() && !m.SpecialNeighborsContains(goal)) {
            return;
        }
        if (isOnRiver && m.IsRiverOccupied()) {
            return;
        }
        neighbours.push_back(&m);
    };
    const GridIndex at = n.Index();
    for (const GridIndex offset : straightOffsets) {
        Node& m = GetNode(at + offset);
        if (m.IsPassable()) {
            consider(m);
        }
    }
    if (isAllowedDiagonalMove) {
        for (const DiagonalStep& step : diagonalSteps) {
            Node& m = GetNode(at + step.offset);
            if (!m.IsPassable()) {
                continue;
            }
            if (!GetNode(at + step.firstSide).IsPassable() && !GetNode(at + step.secondSide).IsPassable()) {
                continue;
            }
            consider(m);
        }
    }
    return neighbours;
}

void NodeGraph::BeginSearch()
{
    if (++searchStamp == 0) {
        // After four billion searches the stamps wrap: forget them all once.
        for (SearchCell& cell : searchCells) {
            cell.stamp = 0;
        }
        searchStamp = 1;
    }
    frontier.clear();
    frontierOrder = 0;
    path.clear();
    isPath = false;
}

void NodeGraph::PushFrontier(Node& node, float priority)
{
    frontier.push_back({priority, frontierOrder++, &node});
    std::push_heap(frontier.begin(), frontier.end(), FrontierLater{});
}

Node& NodeGraph::PopFrontier()
{
    std::pop_heap(frontier.begin(), frontier.end(), FrontierLater{});
    Node& node = *frontier.back().node;
    frontier.pop_back();
    return node;
}

const std::vector<Node*>& NodeGraph::Search(Node& start, Node& goal, int range)
{
    BeginSearch();
    searchCells[start.slot] = {searchStamp, 0, &start};
    PushFrontier(start, 0.0f);
    while (!frontier.empty()) {
        Node& current = PopFrontier();
        if (&current == &goal) {
            isPath = true;
            break;
        }
        // No closed set: a node dequeued again is expanded again with its
        // current cost, which decides between equally good paths.
        const int cost = searchCells[current.slot].cost;
        if (cost > range) {
            continue;
        }
        const int newCost = cost + 1;
        // Neighbours may create nodes outside the map, which grows searchCells:
        // cells are looked up afresh after it.
        for (Node* next : Neighbours(current, start, goal)) {
            SearchCell& cell = searchCells[next->slot];
            if (cell.stamp != searchStamp || newCost < cell.cost) {
                cell = {searchStamp, newCost, &current};
                PushFrontier(*next, static_cast<float>(newCost) + Heuristic(*next, goal));
            }
        }
    }
    if (isPath) {
        for (Node* node = &goal; node != &start; node = searchCells[node->slot].cameFrom) {
            path.push_back(node);
        }
        path.push_back(&start);
        std::reverse(path.begin(), path.end());
    }
    return path;
}

} // namespace drovenne
