/*
 * Reads the network's connections and the stations' places from the running map without changing
 * it, and allows for stations that have no node.
 */
#include "game/NetworkView.h"

#include "map/MapController.h"
#include "map/grid/ConnectionNode.h"
#include "map/grid/Node.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/ConnectedStations.h"

#include <algorithm>

namespace drovenne {

std::vector<Connection*> NetworkConnections(const MapController& map)
{
    std::vector<Connection*> connections;
    for (const ConnectedStations* station : map.NetworkStations()) {
        const ConnectionNode* node = station->StationConnectionNode();
        if (node == nullptr) {
            continue;
        }
        for (const ConnectionNode* neighbour : node->GetConnectionsKeys()) {
            Connection* connection = node->Connections(*neighbour);
            // Two stations can both list the connection between them, so it is added only the
            // first time it is met. The linear search keeps the order of finding, which a sorted
            // set would lose.
            if (connection != nullptr &&
                std::find(connections.begin(), connections.end(), connection) == connections.end()) {
                connections.push_back(connection);
            }
        }
    }
    return connections;
}

GridIndex StationIndex(const Station& station)
{
    // A station without a node gets its index worked out from its local position.
    return station.StationNode() != nullptr ? station.StationNode()->Index()
                                            : NodeGraph::GetIndexFromPosition(station.localPosition);
}

} // namespace drovenne
