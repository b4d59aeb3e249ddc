/*
 * Keeps a station's neighbours as a flat list of node and connection pairs, searched by the
 * neighbour's address.
 */
#include "map/grid/ConnectionNode.h"

#include <algorithm>

namespace drovenne {

namespace {
// Taking the list as auto& lets the const lookup and the mutating methods share one search.
auto FindNeighbour(auto& connections, const ConnectionNode& other)
{
    return std::find_if(
        connections.begin(), connections.end(), [&other](const auto& entry) { return entry.first == &other; });
}
} // namespace

// Changes this side only; ConnectionGraph makes the matching call on the other node.
void ConnectionNode::AddConnection(ConnectionNode& other, Connection& connection)
{
    const auto it = FindNeighbour(connections, other);
    if (it != connections.end()) {
        it->second = &connection;
    } else {
        connections.emplace_back(&other, &connection);
    }
}

void ConnectionNode::RemoveConnection(const ConnectionNode& other)
{
    const auto it = FindNeighbour(connections, other);
    if (it != connections.end()) {
        connections.erase(it);
    }
}

Connection* ConnectionNode::Connections(const ConnectionNode& other) const
{
    const auto it = FindNeighbour(connections, other);
    return it != connections.end() ? it->second : nullptr;
}

} // namespace drovenne
