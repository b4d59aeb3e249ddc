#pragma once

#include "data/GridIndex.h"
#include "map/grid/ConnectionNode.h"

#include <map>
#include <memory>
#include <vector>

namespace drovenne {

class Connection;

// The graph of stations: one node per station on the map (or being placed),
// one undirected edge per built connection. Routing walks it; it does no
// searching of its own.
class ConnectionGraph {
public:
    ConnectionGraph() = default;
    ConnectionGraph(const ConnectionGraph&) = delete;
    ConnectionGraph& operator=(const ConnectionGraph&) = delete;

    // The node at that index, made when missing.
    ConnectionNode& GetNode(GridIndex index);
    // Forgets the node; its connections must have been removed first. The
    // node object is kept for a later station, like every pooled map object,
    // so a reference still held somewhere never dangles.
    void RemoveConnectionNode(GridIndex index);
    // Stores the connection in both of its end nodes, each under the other.
    void AddConnection(Connection& connection);
    // Drops it from both end nodes, then dismantles it.
    void RemoveConnection(Connection& connection);

private:
    std::map<GridIndex, std::unique_ptr<ConnectionNode>> allConnectionNodes;
    std::vector<std::unique_ptr<ConnectionNode>> spareNodes;
};

} // namespace drovenne
