/*
 * Hands out station nodes by grid index and records each connection at both of its ends. Removed
 * nodes go to a spare list, which GetNode uses up before it allocates.
 */
#include "map/grid/ConnectionGraph.h"

#include "map/stations/Connection.h"

namespace drovenne {

ConnectionNode& ConnectionGraph::GetNode(GridIndex index)
{
    auto& slot = allConnectionNodes[index];
    if (slot == nullptr) {
        if (spareNodes.empty()) {
            slot = std::make_unique<ConnectionNode>(index);
        } else {
            slot = std::move(spareNodes.back());
            spareNodes.pop_back();
            // A spare node still carries its old index and neighbours, so both are reset before
            // reuse.
            slot->index = index;
            slot->connections.clear();
        }
    }
    return *slot;
}

void ConnectionGraph::RemoveConnectionNode(GridIndex index)
{
    const auto it = allConnectionNodes.find(index);
    if (it == allConnectionNodes.end()) {
        return;
    }
    spareNodes.push_back(std::move(it->second));
    allConnectionNodes.erase(it);
}

void ConnectionGraph::AddConnection(Connection& connection)
{
    ConnectionNode& start = *connection.StartNode();
    ConnectionNode& end = *connection.EndNode();
    start.AddConnection(end, connection);
    end.AddConnection(start, connection);
}

void ConnectionGraph::RemoveConnection(Connection& connection)
{
    ConnectionNode& start = *connection.StartNode();
    ConnectionNode& end = *connection.EndNode();
    start.RemoveConnection(end);
    end.RemoveConnection(start);
    // Comes last, because the end nodes are read from the connection before it is dismantled.
    connection.RemoveConnection();
}

} // namespace drovenne
