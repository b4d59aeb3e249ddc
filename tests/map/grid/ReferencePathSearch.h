/*
 * Runs a best-first search that orders nodes by cost so far plus straight-line distance to the
 * goal. Search takes the most promising node from the heap, asks Neighbours for the permitted
 * steps and records a predecessor whenever a cheaper way is found; the path is then read backwards
 * from the goal. Ties are settled by the order of insertion, so the order in which Neighbours
 * lists nodes is part of the result.
 */
#pragma once

// The connection path search written the plain way: dictionaries, a priority
// queue with an insertion counter, and a new neighbour list at every step.
// Like the grid's own search, it keeps its dictionaries, queue and result
// from one search to the next and only clears them.
// It is the oracle the grid's own search is checked and measured against.

#include "map/grid/NodeGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace drovenne::reference {

class ReferencePathSearch {
public:
    explicit ReferencePathSearch(NodeGraph& nodeGraph) : graph(nodeGraph) { }

    // The returned reference stays the same object, and its contents last until the next call.
    // When start and goal are the same node, the path holds that one node.
    const std::vector<Node*>& Search(Node& start, Node& goal, int range)
    {
        cameFrom.clear();
        costSoFar.clear();
        path.clear();
        frontier.clear();
        counter = 0;
        isPath = false;

        // The priority is irrelevant here because the start is alone in the heap.
        Enqueue(start, 0.0F);
        cameFrom[&start] = &start;
        costSoFar[&start] = 0.0F;
        while (!frontier.empty()) {
            std::pop_heap(frontier.begin(), frontier.end(), Later());
            Node* current = frontier.back().node;
            frontier.pop_back();
            if (current == &goal) {
                isPath = true;
                break;
            }
            // The limit applies to expanding a node, not to reaching it: with range 3, a node at
            // cost 3 is expanded and a goal at cost 4 can still be found.
            if (costSoFar[current] > static_cast<float>(range)) {
                continue;
            }
            for (Node* next : Neighbours(*current, start, goal)) {
                // Diagonal steps cost 1 as well, while the estimate is Euclidean: an offset of (3,
                // 3) takes 3 steps but is estimated at about 4.24. Since the estimate can exceed
                // the real cost, changing it can change which path is chosen.
                const float newCost = costSoFar[current] + 1.0F;
                const auto known = costSoFar.find(next);
                // The strict comparison keeps the first predecessor found at equal cost. A node
                // that improves is queued again, and its older entry stays in the heap.
                if (known == costSoFar.end() || newCost < known->second) {
                    costSoFar[next] = newCost;
                    cameFrom[next] = current;
                    Enqueue(*next, newCost + Heuristic(*next, goal));
                }
            }
        }
        if (isPath) {
            Node* node = &goal;
            while (node != &start) {
                path.push_back(node);
                node = cameFrom[node];
            }
            path.push_back(&start);
            std::reverse(path.begin(), path.end());
        }
        return path;
    }

    std::vector<Node*> Neighbours(Node& n, Node& start, Node& goal)
    {
        std::vector<Node*> result;
        // The start is left only through its passable exits, in their stored order; a start
        // without exits gives an empty list and ends the search.
        if (&n == &start) {
            for (Node* exit : n.SpecialNeighbors()) {
                if (exit->IsPassable()) {
                    result.push_back(exit);
                }
            }
            return result;
        }
        const GridIndex at = n.Index();
        const GridIndex straight[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        for (const GridIndex d : straight) {
            Node& m = graph.GetNode(at + d);
            if (m.IsPassable()) {
                result.push_back(&m);
                RemoveWhenForbidden(result, n, m, goal);
            }
        }
        if (graph.IsAllowedDiagonalMove()) {
            // Each row holds the diagonal step followed by the two straight steps beside it, at
            // least one of which must lead to a passable node.
            const GridIndex diagonal[][3] = {
                {{1, 1}, {0, 1}, {1, 0}},
                {{1, -1}, {0, -1}, {1, 0}},
                {{-1, -1}, {0, -1}, {-1, 0}},
                {{-1, 1}, {0, 1}, {-1, 0}},
            };
            for (const auto& step : diagonal) {
                Node& m = graph.GetNode(at + step[0]);
                if (!m.IsPassable()) {
                    continue;
                }
                if (graph.GetNode(at + step[1]).IsPassable() || graph.GetNode(at + step[2]).IsPassable()) {
                    result.push_back(&m);
                    RemoveWhenForbidden(result, n, m, goal);
                }
            }
        }
        // A station's centre is blocked, so the loops above never offer it. It is added from its
        // exits, in front, to get the lowest counter of this batch.
        if (n.SpecialNeighborsContains(goal)) {
            result.insert(result.begin(), &goal);
        }
        return result;
    }

    static float Heuristic(const Node& a, const Node& b)
    {
        const float dx = static_cast<float>(a.Index().x - b.Index().x);
        const float dy = static_cast<float>(a.Index().y - b.Index().y);
        return std::sqrt(dx * dx + dy * dy);
    }

    bool IsPath() const { return isPath; }

private:
    struct Entry {
        float priority;
        std::int64_t counter;
        Node* node;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const
        {
            // The standard heap keeps the greatest element on top, so the comparison is reversed
            // to bring up the least priority and then the lowest counter.
            if (a.priority != b.priority) {
                return a.priority > b.priority;
            }
            return a.counter > b.counter;
        }
    };

    static void RemoveWhenForbidden(std::vector<Node*>& list, const Node& n, const Node& m, const Node& goal)
    {
        // This also rules out the start's own exits once the path has left through one, because
        // they link to the start and not to the goal.
        const bool isOtherStationExit = !m.SpecialNeighbors().empty() && !m.SpecialNeighborsContains(goal);
        const bool isAlongRiver = n.IsRiverOccupied() && m.IsRiverOccupied();
        if (isOtherStationExit || isAlongRiver) {
            // Removes m, which holds only if the caller has just appended it.
            list.pop_back();
        }
    }

    void Enqueue(Node& node, float priority)
    {
        frontier.push_back({priority, counter++, &node});
        std::push_heap(frontier.begin(), frontier.end(), Later());
    }

    NodeGraph& graph;
    // Nodes are keyed by address, which relies on the graph keeping each node in place during a
    // search.
    std::unordered_map<Node*, Node*> cameFrom;
    std::unordered_map<Node*, float> costSoFar;
    std::vector<Node*> path;
    bool isPath = false;
    // A binary heap, least priority on top, first enqueued first among equals.
    std::vector<Entry> frontier;
    std::int64_t counter = 0;
};

} // namespace drovenne::reference
