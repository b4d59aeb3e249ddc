/*
 * Registers entities, connections and special neighbours on a grid cell and keeps summary bits in
 * step with those lists. entityTypeMask tells which kinds stand here, while the byte behind
 * pathFlags holds what the path search reads. A change to a list must be followed by an update of
 * its bits, or the search works from stale data.
 */
#include "map/grid/Node.h"

#include "map/MapEntity.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace drovenne {

bool Node::ConnectionsOccupyingNodeContains(const Connection& connection) const
{
    return std::find(connectionsOccupyingNode.begin(), connectionsOccupyingNode.end(), &connection) !=
        connectionsOccupyingNode.end();
}

void Node::AddToStationOccupying(MapEntity& entity)
{
    const std::pair<MapEntityType, MapEntity*> entry{entity.mapEntityType, &entity};
    if (std::find(mapEntitiesOccupyingNode.begin(), mapEntitiesOccupyingNode.end(), entry) !=
        mapEntitiesOccupyingNode.end()) {
        platform::Log::Error("Already Present");
        return;
    }
    mapEntitiesOccupyingNode.push_back(entry);
    entityTypeMask |= MapEntityTypeBit(entity.mapEntityType);
    SetPathFlag(riverFlag, IsRiverOccupied());
}

void Node::RemoveFromStationOccupying(MapEntity& entity)
{
    // The kind is part of the key, so an entity must still have the mapEntityType it was added
    // with to be found.
    const std::pair<MapEntityType, MapEntity*> entry{entity.mapEntityType, &entity};
    const auto it = std::find(mapEntitiesOccupyingNode.begin(), mapEntitiesOccupyingNode.end(), entry);
    if (it == mapEntitiesOccupyingNode.end()) {
        platform::Log::Error("Not present to remove!! - " + EnumNameString(entity.mapEntityType));
        return;
    }
    mapEntitiesOccupyingNode.erase(it);
    // Clearing the kind's bit alone would be wrong when a second entity of that kind remains, so
    // the mask is rebuilt from the list.
    RefreshEntityTypeMask();
}

void Node::RefreshEntityTypeMask()
{
    entityTypeMask = 0;
    for (const auto& [type, entity] : mapEntitiesOccupyingNode) {
        entityTypeMask |= MapEntityTypeBit(type);
    }
    SetPathFlag(riverFlag, IsRiverOccupied());
}

void Node::AddConnectionToNode(Connection& connection)
{
    if (!ConnectionsOccupyingNodeContains(connection)) {
        connectionsOccupyingNode.push_back(&connection);
        SetPathFlag(connectionFlag, true);
    }
}

void Node::RemoveConnectionFromNode(Connection& connection)
{
    const auto it = std::find(connectionsOccupyingNode.begin(), connectionsOccupyingNode.end(), &connection);
    if (it != connectionsOccupyingNode.end()) {
        connectionsOccupyingNode.erase(it);
        // With two connections here, removing one leaves the flag set and the node impassable.
        SetPathFlag(connectionFlag, !connectionsOccupyingNode.empty());
    }
}

void Node::AddSpecialNeighbor(Node& node)
{
    // Duplicates are kept, so a node added twice takes two removals.
    specialNeighbors.push_back(&node);
    SetPathFlag(specialNeighborFlag, true);
}

void Node::RemoveSpecialNeighbor(Node& node)
{
    const auto it = std::find(specialNeighbors.begin(), specialNeighbors.end(), &node);
    if (it != specialNeighbors.end()) {
        specialNeighbors.erase(it);
        SetPathFlag(specialNeighborFlag, !specialNeighbors.empty());
    }
}

} // namespace drovenne
