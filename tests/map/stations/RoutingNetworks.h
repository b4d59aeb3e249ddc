#pragma once

// Station networks for the routing tests and benchmarks: a station graph
// joined by real connections, and the station list routing reads.

#include "data/Enums.h"
#include "data/GameContext.h"
#include "data/GridIndex.h"
#include "map/grid/ConnectionGraph.h"
#include "map/stations/Connection.h"
#include "map/stations/RoutingTable.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <set>
#include <unordered_set>
#include <vector>

namespace drovenne::reference {

class StationNetwork {
public:
    StationNetwork() = default;
    StationNetwork(const StationNetwork&) = delete;
    StationNetwork& operator=(const StationNetwork&) = delete;

    // Returns the station's number: its place in the station list.
    int AddStation(
        GridIndex at, ConnectedStationType type, DestinationPackageType kind = DestinationPackageType::House1)
    {
        ConnectionNode& node = graph.GetNode(at);
        const bool isDestination = type == ConnectedStationType::Destination;
        stations.push_back({&node, isDestination, kind});
        types.push_back(type);
        if (isDestination) {
            destinationNodes.insert(&node);
        }
        return static_cast<int>(stations.size()) - 1;
    }

    void Join(int a, int b)
    {
        Connection& connection = connections.emplace_back(context);
        connection.SetNodes(Node(a), Node(b));
        graph.AddConnection(connection);
    }

    void Separate(int a, int b)
    {
        if (Connection* connection = Node(a).Connections(Node(b))) {
            graph.RemoveConnection(*connection);
        }
    }

    ConnectionNode& Node(int station) const { return *stations[static_cast<std::size_t>(station)].node; }
    ConnectedStationType Type(int station) const { return types[static_cast<std::size_t>(station)]; }
    int Size() const { return static_cast<int>(stations.size()); }

    // Routing over the whole station list; a test may narrow the list.
    RoutingNetwork Network() const
    {
        return {stations, [this](const ConnectionNode& node) { return destinationNodes.contains(&node); },
            destinationPackageTypes};
    }

    std::vector<RoutingStation> stations;
    std::vector<DestinationPackageType> destinationPackageTypes;

private:
    ConnectionGraph graph;
    GameContext context;
    std::deque<Connection> connections;
    std::vector<ConnectedStationType> types;
    std::unordered_set<const ConnectionNode*> destinationNodes;
};

inline int GridDistance(GridIndex a, GridIndex b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// A network grown the way a game grows one: the warehouse and the level's
// hubs first, then destinations of the level's four kinds with a hub now and
// then. Each station joins the nearest stations it may join that have a
// connection to spare (the warehouse takes 8, a hub 4, a destination 2):
// hubs join the warehouse or hubs, destinations join hubs. A station joins a
// second one only with the given chance, which is what makes the cycles.
inline void BuildGameNetwork(
    StationNetwork& network, platform::Random& random, int stationCount, float secondJoinChance)
{
    constexpr std::array<DestinationPackageType, 4> kinds{DestinationPackageType::House1, DestinationPackageType::Cafe,
        DestinationPackageType::PostOffice, DestinationPackageType::School};
    constexpr int joinRange = 20;
    network.destinationPackageTypes.assign(kinds.begin(), kinds.end());

    std::set<GridIndex> taken;
    std::vector<int> connectionCounts;
    const auto maxConnections = [](ConnectedStationType type) {
        return type == ConnectedStationType::Warehouse ? 8 : type == ConnectedStationType::DC ? 4 : 2;
    };
    const auto mayJoin = [](ConnectedStationType joining, ConnectedStationType other) {
        return joining == ConnectedStationType::Destination ? other == ConnectedStationType::DC
                                                            : other != ConnectedStationType::Destination;
    };
    const auto place = [&](GridIndex at, ConnectedStationType type, DestinationPackageType kind) {
        std::vector<int> partners;
        for (int other = 0; other < network.Size(); ++other) {
            if (mayJoin(type, network.Type(other)) &&
                connectionCounts[static_cast<std::size_t>(other)] < maxConnections(network.Type(other)) &&
                GridDistance(at, network.Node(other).Index()) <= joinRange) {
                partners.push_back(other);
            }
        }
        if (partners.empty() && network.Size() > 0) {
            return false;
        }
        std::stable_sort(partners.begin(), partners.end(), [&](int a, int b) {
            return GridDistance(at, network.Node(a).Index()) < GridDistance(at, network.Node(b).Index());
        });
        const int joins = partners.size() > 1 && random.Range(0.0F, 1.0F) < secondJoinChance ? 2 : 1;
        const int station = network.AddStation(at, type, kind);
        taken.insert(at);
        connectionCounts.push_back(0);
        for (std::size_t i = 0; i < partners.size() && static_cast<int>(i) < joins; ++i) {
            network.Join(station, partners[i]);
            ++connectionCounts[static_cast<std::size_t>(station)];
            ++connectionCounts[static_cast<std::size_t>(partners[i])];
        }
        return true;
    };

    place({0, 0}, ConnectedStationType::Warehouse, kinds[0]);
    int failures = 0;
    while (network.Size() < stationCount && failures < 10000) {
        const bool isLevelHub = network.Size() < 5;
        const bool isHub = isLevelHub || random.Range(0.0F, 1.0F) < 0.33F;
        // Stations go in steps of two cells around a station already placed,
        // so equal grid distances are common.
        const GridIndex near = network.Node(random.Index(network.Size())).Index();
        const GridIndex at = near + GridIndex{2 * random.Range(-6, 7), 2 * random.Range(-6, 7)};
        const ConnectedStationType type = isHub ? ConnectedStationType::DC : ConnectedStationType::Destination;
        const DestinationPackageType kind = kinds[static_cast<std::size_t>(random.Index(4))];
        if (std::abs(at.x) + std::abs(at.y) > 64 || taken.contains(at) || !place(at, type, kind)) {
            ++failures;
        }
    }
}

} // namespace drovenne::reference
