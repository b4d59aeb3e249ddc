#pragma once

#include "data/Enums.h"

#include <functional>
#include <map>
#include <span>
#include <vector>

namespace drovenne {

class ConnectionNode;

// A route from a station's node (first) to a destination's node (last).
using RoutingPath = std::vector<ConnectionNode*>;
// For each destination kind, the shortest routes to the nearest destinations
// of that kind, in the order a station tries their first hops.
using RoutingTable = std::map<DestinationPackageType, std::vector<RoutingPath>>;

// One network station as routing sees it.
struct RoutingStation {
    ConnectionNode* node = nullptr;
    bool isDestination = false;
    // Meaningful for destinations only.
    DestinationPackageType destinationPackageType = DestinationPackageType::House1;
};

// What a station's table is built from; one of these serves every station of
// the network in turn.
struct RoutingNetwork {
    // The network stations in the map controller's list order. The entry on
    // the refreshed station's own node is the station itself and is skipped.
    std::span<const RoutingStation> stations;
    // Whether the station standing on a node is a destination: an equally
    // short route whose first hop is a destination is tried last.
    std::function<bool(const ConnectionNode&)> isDestinationAt;
    // The level's destination kinds: their entries go when no destination of
    // the kind is left.
    std::span<const DestinationPackageType> destinationPackageTypes;
};

// Rebuilds a station's routing table in place. Each kind with destinations
// gets every route of the fewest stations to its nearest reachable ones
// (an empty entry when none is reachable); the table is emptied when the
// network has no destination at all. Routes are ordered as the depth-first
// search over the neighbour order leaves them: a route found later goes after
// the others when its first hop is a destination and before them otherwise,
// so routes through hubs are tried first.
void RefreshShortestPaths(RoutingTable& shortestPaths, ConnectionNode& stationNode, const RoutingNetwork& network);

} // namespace drovenne
