/*
 * Fills a table that maps each destination kind to its shortest routes, each a list of nodes from
 * the station to a destination, both ends included. A refresh handles one kind at a time, nearest
 * candidates first, and the recursive search writes straight into the table. The best length is a
 * member shared by all candidates of a kind, so a nearer destination can rule out a farther one.
 */
#pragma once

// Station routing tables built the plain way: candidates filed by grid
// distance, then a depth-first enumeration of every simple route with the
// best length so far as the only pruning, kept over all destinations of a
// kind. It is the oracle the game's table building is checked and measured
// against.

#include "map/grid/ConnectionNode.h"
#include "map/stations/RoutingTable.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace drovenne::reference {

class ReferenceRouting {
public:
    // Kinds with a candidate are rebuilt, and the network's other kinds are erased. Both pointers
    // stay set after the call but are only used during it.
    void RefreshPaths(RoutingTable& table, ConnectionNode& stationNode, const RoutingNetwork& routingNetwork)
    {
        shortestPaths = &table;
        network = &routingNetwork;

        std::map<DestinationPackageType, std::vector<std::pair<int, ConnectionNode*>>> candidates;
        for (const RoutingStation& station : routingNetwork.stations) {
            if (station.node == &stationNode || !station.isDestination) {
                continue;
            }
            // Steps along the grid, not the length of a route: (0, 0) to (3, 2) is 5.
            const int d = std::abs(station.node->Index().x - stationNode.Index().x) +
                std::abs(station.node->Index().y - stationNode.Index().y);
            auto& filed = candidates[station.destinationPackageType];
            // Inserting after equal distances keeps stations at the same distance in network
            // order. That order matters, since it affects the order of equally short routes.
            const auto after = std::upper_bound(filed.begin(), filed.end(), d,
                [](int value, const auto& candidate) { return value < candidate.first; });
            filed.insert(after, {d, station.node});
        }
        if (candidates.empty()) {
            table.clear();
            return;
        }
        for (const auto& [kind, filed] : candidates) {
            // This also creates the entry, so a kind whose destinations can't be reached stays in
            // the table with an empty list.
            table[kind].clear();
            // Must be reset for each kind, or a short route to one kind would cut off the search
            // for the next.
            minPathSteps = 9999;
            for (const auto& candidate : filed) {
                GetAllPaths(kind, stationNode, *candidate.second);
            }
        }
        for (const DestinationPackageType kind : routingNetwork.destinationPackageTypes) {
            if (!candidates.contains(kind)) {
                table.erase(kind);
            }
        }
    }

private:
    void GetAllPaths(DestinationPackageType destinationPackageType, ConnectionNode& start, ConnectionNode& end)
    {
        std::vector<ConnectionNode*> isVisited;
        std::vector<ConnectionNode*> pathList{&start};
        AllPathsUtil(destinationPackageType, start, end, isVisited, pathList);
    }

    void AllPathsUtil(DestinationPackageType destinationPackageType, ConnectionNode& start, ConnectionNode& end,
        std::vector<ConnectionNode*>& isVisited, std::vector<ConnectionNode*>& pathList)
    {
        // Holds only the nodes of the route being tried. Each call removes its own node on the way
        // out, so other routes may pass through it.
        isVisited.push_back(&start);
        if (&start == &end) {
            std::vector<RoutingPath>& entry = (*shortestPaths)[destinationPackageType];
            const int length = GetPathCost(pathList);
            if (entry.empty()) {
                entry.push_back(pathList);
                minPathSteps = length;
            } else if (length == minPathSteps) {
                // A tied route whose first step is a destination goes to the back, others to the
                // front. With [A] stored, B by a plain node and then C by a destination give [B,
                // A, C]. Index 1 exists because the station's own node is never a candidate.
                if (network->isDestinationAt(*pathList[1])) {
                    entry.push_back(pathList);
                } else {
                    entry.insert(entry.begin(), pathList);
                }
            } else if (length < minPathSteps) {
                entry.clear();
                entry.push_back(pathList);
                minPathSteps = length;
            }
        } else {
            for (ConnectionNode* next : Neighbours(start)) {
                // Checked for every neighbour because the recursion may lower the best length
                // meanwhile. With a best of 4, a path of 3 nodes may still grow into a tie, and
                // one of 4 can't.
                if (GetPathCost(pathList) >= minPathSteps) {
                    break;
                }
                if (std::find(isVisited.begin(), isVisited.end(), next) != isVisited.end()) {
                    continue;
                }
                pathList.push_back(next);
                AllPathsUtil(destinationPackageType, *next, end, isVisited, pathList);
                pathList.pop_back();
            }
        }
        isVisited.erase(std::find(isVisited.begin(), isVisited.end(), &start));
    }

    static std::vector<ConnectionNode*> Neighbours(const ConnectionNode& connectionNode)
    {
        std::vector<ConnectionNode*> neighbours;
        for (ConnectionNode* next : connectionNode.GetConnectionsKeys()) {
            neighbours.push_back(next);
        }
        return neighbours;
    }

    // Counts nodes, not connections, so a route over two connections costs 3.
    static int GetPathCost(const std::vector<ConnectionNode*>& path) { return static_cast<int>(path.size()); }

    RoutingTable* shortestPaths = nullptr;
    const RoutingNetwork* network = nullptr;
    int minPathSteps = 9999;
};

} // namespace drovenne::reference
