#pragma once

#include "data/Enums.h"
#include "data/GridIndex.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace drovenne {

class Connection;
class CostMultiplier;
class MapEntity;

constexpr std::uint8_t MapEntityTypeBit(MapEntityType type) { return std::uint8_t(1u << static_cast<int>(type)); }

// One cell of the map grid: what stands on it (placement occupancy) and
// whether a connection path may run over it (path occupancy).
class Node {
public:
    explicit Node(GridIndex at) : index(at) { }
    // Nodes are referred to by address everywhere (special neighbours, paths).
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    GridIndex Index() const { return index; }

    bool IsMapEntityOccupied() const { return entityTypeMask != 0; }
    // Rivers and cost tiles leave a node free for a station.
    bool IsStationPlacementBlockOccupied() const
    {
        constexpr std::uint8_t blocking = MapEntityTypeBit(MapEntityType::Station) |
            MapEntityTypeBit(MapEntityType::Decoration) | MapEntityTypeBit(MapEntityType::Railway) |
            MapEntityTypeBit(MapEntityType::Landmark);
        return (entityTypeMask & blocking) != 0;
    }
    bool IsRiverOccupied() const { return (entityTypeMask & MapEntityTypeBit(MapEntityType::River)) != 0; }
    // Not reserved, not blocked, and no connection over it.
    bool IsPassable() const { return (*pathFlags & pathBlockingFlags) == 0; }
    bool IsOccupiedWithoutConnection() const { return (*pathFlags & blockedFlag) != 0; }
    bool IsOccupiedTemporarily() const { return (*pathFlags & reservedFlag) != 0; }

    std::span<Connection* const> ConnectionsOccupyingNode() const { return connectionsOccupyingNode; }
    bool ConnectionsOccupyingNodeContains(const Connection& connection) const;
    // A station centre lists its exits and each exit lists the centre; one
    // node may appear more than once.
    std::span<Node* const> SpecialNeighbors() const { return specialNeighbors; }
    bool SpecialNeighborsContains(const Node& node) const
    {
        for (const Node* special : specialNeighbors) {
            if (special == &node) {
                return true;
            }
        }
        return false;
    }
    drovenne::CostMultiplier* CostMultiplier() const { return costMultiplier; }

    // Logs "Already Present" when the entity is registered already.
    void AddToStationOccupying(MapEntity& entity);
    // Logs "Not present to remove!! - " and the entity's kind when it is not there.
    void RemoveFromStationOccupying(MapEntity& entity);
    void AddConnectionToNode(Connection& connection);
    void RemoveConnectionFromNode(Connection& connection);
    void SetOccupyWithoutConnection(bool isOccupied) { SetPathFlag(blockedFlag, isOccupied); }
    void SetOccupyTemporarily(bool isOccupied) { SetPathFlag(reservedFlag, isOccupied); }
    void AddSpecialNeighbor(Node& node);
    // Removes one occurrence.
    void RemoveSpecialNeighbor(Node& node);
    void SetCostMultiplier(drovenne::CostMultiplier& tile) { costMultiplier = &tile; }
    void UnsetCostMultiplier() { costMultiplier = nullptr; }

private:
    friend class NodeGraph;

    // The path search reads these bits for every node it looks at.
    static constexpr std::uint8_t blockedFlag = 1;
    static constexpr std::uint8_t reservedFlag = 2;
    static constexpr std::uint8_t connectionFlag = 4;
    static constexpr std::uint8_t pathBlockingFlags = blockedFlag | reservedFlag | connectionFlag;
    static constexpr std::uint8_t specialNeighborFlag = 8;
    static constexpr std::uint8_t riverFlag = 16;

    // The graph builds its table of nodes in place and sets the index after.
    Node() = default;

    void SetPathFlag(std::uint8_t flag, bool isSet)
    {
        *pathFlags = isSet ? std::uint8_t(*pathFlags | flag) : std::uint8_t(*pathFlags & ~flag);
    }
    void RefreshEntityTypeMask();

    // What the path search asks of a node, in one byte. The graph keeps the
    // bytes of its map nodes side by side so a search reads them from one
    // small table; any other node keeps its own.
    std::uint8_t* pathFlags = &ownPathFlags;
    std::uint8_t ownPathFlags = 0;
    // One bit per entity kind with at least one entity on the node.
    std::uint8_t entityTypeMask = 0;
    // Where the graph keeps this node's search state.
    std::uint32_t slot = 0;
    GridIndex index;
    std::vector<Connection*> connectionsOccupyingNode;
    std::vector<Node*> specialNeighbors;
    // Entities covering the node, each under the kind it had when it was added.
    std::vector<std::pair<MapEntityType, MapEntity*>> mapEntitiesOccupyingNode;
    drovenne::CostMultiplier* costMultiplier = nullptr;
};

} // namespace drovenne
