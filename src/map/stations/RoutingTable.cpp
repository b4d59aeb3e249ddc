#include "map/stations/RoutingTable.h"

#include "map/grid/ConnectionNode.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

// The table is defined by a depth-first enumeration of simple routes that
// prunes with the best length found so far, trying a kind's destinations
// nearest on the grid first. What survives that search is exactly the set of
// routes of the fewest stations to the destinations at the smallest hop count,
// met in depth-first order over the neighbour lists. So this builds the same
// table from hop counts: a breadth-first pass numbers the reachable stations,
// then only the shortest routes to each of those destinations are walked, in
// neighbour order, and filed by the same front-or-back rule.

namespace drovenne {

namespace {

// A destination to route to, as one sortable number: kind, then grid
// distance, then place in the station list (which breaks ties of distance).
class Candidate {
public:
    Candidate(DestinationPackageType kind, int gridDistance, std::size_t listed)
        : key(static_cast<std::uint64_t>(kind) << 48 | static_cast<std::uint64_t>(gridDistance) << 24 | listed)
    {
    }

    DestinationPackageType Kind() const { return static_cast<DestinationPackageType>(key >> 48); }
    std::size_t Listed() const { return static_cast<std::size_t>(key & 0xFFFFFF); }
    friend bool operator<(Candidate a, Candidate b) { return a.key < b.key; }

private:
    std::uint64_t key;
};

// Station numbers by node: open addressing over a power-of-two table, kept at
// most half full. Rebuilt for every table, so it must be cheap to fill.
class NodeNumbers {
public:
    explicit NodeNumbers(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * expected) {
            capacity *= 2;
        }
        Resize(capacity);
    }

    // -1 when the node has no number.
    int Find(const ConnectionNode* node) const { return slots[SlotOf(node)].second; }

    void Insert(const ConnectionNode* node, int number)
    {
        if (2 * (count + 1) > slots.size()) {
            Grow();
        }
        slots[SlotOf(node)] = {node, number};
        ++count;
    }

private:
    std::size_t SlotOf(const ConnectionNode* node) const
    {
        const std::size_t mask = slots.size() - 1;
        // Fibonacci hashing: the top bits of the product spread the aligned
        // addresses of the nodes.
        std::size_t slot =
            (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node)) * 0x9E3779B97F4A7C15ull) >> shift;
        while (slots[slot].first != nullptr && slots[slot].first != node) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    void Resize(std::size_t capacity)
    {
        slots.assign(capacity, {nullptr, -1});
        shift = 64;
        for (std::size_t size = capacity; size > 1; size /= 2) {
            --shift;
        }
    }

    void Grow()
    {
        std::vector<std::pair<const ConnectionNode*, int>> old = std::move(slots);
        Resize(old.size() * 2);
        for (const auto& [node, number] : old) {
            if (node != nullptr) {
                slots[SlotOf(node)] = {node, number};
            }
        }
    }

    std::vector<std::pair<const ConnectionNode*, int>> slots;
    std::size_t count = 0;
    int shift = 64;
};

// The stations reachable from one station, numbered in breadth-first order
// (the station itself is 0), with their hop counts and neighbour lists.
class ReachableStations {
public:
    ReachableStations(ConnectionNode& start, std::size_t expected) : ids(expected)
    {
        Discover(start, 0);
        for (std::size_t id = 0; id < nodes.size(); ++id) {
            firstNeighbour.push_back(static_cast<int>(neighbours.size()));
            for (ConnectionNode* next : nodes[id]->GetConnectionsKeys()) {
                const int known = ids.Find(next);
                neighbours.push_back(known >= 0 ? known : Discover(*next, hops[id] + 1));
            }
        }
        firstNeighbour.push_back(static_cast<int>(neighbours.size()));
        marks.assign(nodes.size(), 0);
    }

    // -1 when the node cannot be reached.
    int IdOf(const ConnectionNode* node) const { return ids.Find(node); }
    ConnectionNode* NodeOf(int id) const { return nodes[static_cast<std::size_t>(id)]; }
    int Hops(int id) const { return hops[static_cast<std::size_t>(id)]; }
    std::span<const int> Neighbours(int id) const
    {
        const auto at = static_cast<std::size_t>(id);
        return std::span<const int>(neighbours)
            .subspan(static_cast<std::size_t>(firstNeighbour[at]),
                static_cast<std::size_t>(firstNeighbour[at + 1] - firstNeighbour[at]));
    }

    // Marks the stations that lie on some shortest route to the target.
    void MarkShortestRoutesTo(int target)
    {
        ++mark;
        marks[static_cast<std::size_t>(target)] = mark;
        stack.assign(1, target);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            for (const int previous : Neighbours(at)) {
                if (Hops(previous) == Hops(at) - 1 && !IsMarked(previous)) {
                    marks[static_cast<std::size_t>(previous)] = mark;
                    stack.push_back(previous);
                }
            }
        }
    }
    bool IsMarked(int id) const { return marks[static_cast<std::size_t>(id)] == mark; }

private:
    int Discover(ConnectionNode& node, int hopCount)
    {
        const int id = static_cast<int>(nodes.size());
        ids.Insert(&node, id);
        nodes.push_back(&node);
        hops.push_back(hopCount);
        return id;
    }

    NodeNumbers ids;
    std::vector<ConnectionNode*> nodes;
    std::vector<int> hops;
    std::vector<int> firstNeighbour;
    std::vector<int> neighbours;
    std::vector<int> marks;
    std::vector<int> stack;
    int mark = 0;
};

// Files routes of equal length in the order the depth-first search leaves
// them: the first found stays where it is, a later one whose first hop is a
// destination goes to the back, any other to the front.
class KindRoutes {
public:
    KindRoutes(const RoutingNetwork& routingNetwork, const ReachableStations& reachableStations)
        : network(routingNetwork), reachable(reachableStations)
    {
    }

    void Add(RoutingPath path)
    {
        if (!hasFirst) {
            first = std::move(path);
            hasFirst = true;
        } else if (network.isDestinationAt(*path[1])) {
            backs.push_back(std::move(path));
        } else {
            fronts.push_back(std::move(path));
        }
    }

    // Hands the routes over and starts afresh for the next kind.
    void MoveInto(std::vector<RoutingPath>& entry)
    {
        if (!hasFirst) {
            return;
        }
        entry.reserve(fronts.size() + 1 + backs.size());
        std::move(fronts.rbegin(), fronts.rend(), std::back_inserter(entry));
        entry.push_back(std::move(first));
        std::move(backs.begin(), backs.end(), std::back_inserter(entry));
        hasFirst = false;
        fronts.clear();
        backs.clear();
    }

    // Every shortest route to the target, in depth-first order over the
    // neighbour lists.
    void AddShortestRoutesTo(int target)
    {
        route.assign(1, 0);
        cursors.assign(1, 0);
        while (!route.empty()) {
            const int at = route.back();
            if (at == target) {
                RoutingPath path;
                path.reserve(route.size());
                for (const int id : route) {
                    path.push_back(reachable.NodeOf(id));
                }
                Add(std::move(path));
                route.pop_back();
                cursors.pop_back();
                continue;
            }
            const std::span<const int> next = reachable.Neighbours(at);
            std::size_t& cursor = cursors.back();
            while (cursor < next.size() &&
                !(reachable.Hops(next[cursor]) == reachable.Hops(at) + 1 && reachable.IsMarked(next[cursor]))) {
                ++cursor;
            }
            if (cursor == next.size()) {
                route.pop_back();
                cursors.pop_back();
                continue;
            }
            route.push_back(next[cursor++]);
            cursors.push_back(0);
        }
    }

private:
    const RoutingNetwork& network;
    const ReachableStations& reachable;
    bool hasFirst = false;
    RoutingPath first;
    std::vector<RoutingPath> fronts;
    std::vector<RoutingPath> backs;
    std::vector<int> route;
    std::vector<std::size_t> cursors;
};

} // namespace

void RefreshShortestPaths(RoutingTable& shortestPaths, ConnectionNode& stationNode, const RoutingNetwork& network)
{
    const GridIndex from = stationNode.Index();
    std::vector<Candidate> candidates;
    for (std::size_t listed = 0; listed < network.stations.size(); ++listed) {
        const RoutingStation& station = network.stations[listed];
        if (station.isDestination && station.node != &stationNode) {
            const GridIndex to = station.node->Index();
            candidates.emplace_back(
                station.destinationPackageType, std::abs(to.x - from.x) + std::abs(to.y - from.y), listed);
        }
    }
    if (candidates.empty()) {
        shortestPaths.clear();
        return;
    }
    // By kind, nearest first; equally near ones keep their list order.
    std::sort(candidates.begin(), candidates.end());

    ReachableStations reachable(stationNode, network.stations.size() + 1);
    KindRoutes routes(network, reachable);
    std::vector<int> targets;
    for (auto group = candidates.begin(); group != candidates.end();) {
        const DestinationPackageType kind = group->Kind();
        const auto groupEnd = std::find_if(group, candidates.end(), [kind](Candidate c) { return c.Kind() != kind; });
        std::vector<RoutingPath>& entry = shortestPaths[kind];
        entry.clear();

        targets.clear();
        int fewestHops = -1;
        for (auto candidate = group; candidate != groupEnd; ++candidate) {
            const int id = reachable.IdOf(network.stations[candidate->Listed()].node);
            if (id < 0) {
                continue;
            }
            const int hops = reachable.Hops(id);
            if (fewestHops < 0 || hops < fewestHops) {
                fewestHops = hops;
                targets.clear();
            }
            if (hops == fewestHops) {
                targets.push_back(id);
            }
        }
        for (const int target : targets) {
            reachable.MarkShortestRoutesTo(target);
            routes.AddShortestRoutesTo(target);
        }
        routes.MoveInto(entry);
        group = groupEnd;
    }

    for (const DestinationPackageType kind : network.destinationPackageTypes) {
        const bool hasCandidate =
            std::any_of(candidates.begin(), candidates.end(), [kind](Candidate c) { return c.Kind() == kind; });
        if (!hasCandidate) {
            shortestPaths.erase(kind);
        }
    }
}

} // namespace drovenne
