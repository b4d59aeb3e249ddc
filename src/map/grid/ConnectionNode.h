#pragma once

#include "data/GridIndex.h"

#include <ranges>
#include <utility>
#include <vector>

namespace drovenne {

class Connection;

// One station's node in the station graph: its neighbours and the connection
// leading to each, in the order the connections were made.
class ConnectionNode {
public:
    explicit ConnectionNode(GridIndex at) : index(at) { }
    ConnectionNode(const ConnectionNode&) = delete;
    ConnectionNode& operator=(const ConnectionNode&) = delete;

    GridIndex Index() const { return index; }

    // A second connection to the same neighbour replaces the first in place.
    void AddConnection(ConnectionNode& other, Connection& connection);
    // Keeps the order of the other neighbours; does nothing for a stranger.
    void RemoveConnection(const ConnectionNode& other);
    // The connection to `other`, or none when the two are not joined.
    Connection* Connections(const ConnectionNode& other) const;
    // The neighbouring nodes in order.
    auto GetConnectionsKeys() const { return std::views::keys(connections); }
    int TotalConnections() const { return static_cast<int>(connections.size()); }

private:
    friend class ConnectionGraph;

    GridIndex index;
    std::vector<std::pair<ConnectionNode*, Connection*>> connections;
};

} // namespace drovenne
