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
    bool IsPassable() const
    {
        return !isOccupiedTemporarily && !isOccupiedWithoutConnection && connectionsOccupyingNode.empty();
    }
    bool IsOccupiedWithoutConnection() const { return isOccupiedWithoutConnection; }
    bool IsOccupiedTemporarily() const { return isOccupiedTemporarily; }

    std::span<Connection* const> ConnectionsOccupyingNode() const { return connectionsOccupyingNode; }
    bool ConnectionsOccupyingNodeContains(const Connection& connection) const;
    // A station centre lists its exits and each exit lists the centre; one
    // node may appear more than once.
    std::span<Node* const> SpecialNeighbors() const { return specialNeighbors; }
    bool SpecialNeighborsContains(const Node& node) const;
    drovenne::CostMultiplier* CostMultiplier() const { return costMultiplier; }

    // Logs "Already Present" when the entity is registered already.
    void AddToStationOccupying(MapEntity& entity);
    // Logs "Not present to remove!! - " and the entity's kind when it is not there.
    void RemoveFromStationOccupying(MapEntity& entity);
    void AddConnectionToNode(Connection& connection);
    void RemoveConnectionFromNode(Connection& connection);
    void SetOccupyWithoutConnection(bool isOccupied) { isOccupiedWithoutConnection = isOccupied; }
    void SetOccupyTemporarily(bool isOccupied) { isOccupiedTemporarily = isOccupied; }
    void AddSpecialNeighbor(Node& node) { specialNeighbors.push_back(&node); }
    // Removes one occurrence.
    void RemoveSpecialNeighbor(Node& node);
    void SetCostMultiplier(drovenne::CostMultiplier& tile) { costMultiplier = &tile; }
    void UnsetCostMultiplier() { costMultiplier = nullptr; }

private:
    friend class NodeGraph;

    void RefreshEntityTypeMask();

    // Fields the path search reads come first.
    bool isOccupiedWithoutConnection = false;
    bool isOccupiedTemporarily = false;
    // One bit per entity kind with at least one entity on the node.
    std::uint8_t entityTypeMask = 0;
    // Where the graph keeps this node's search state.
    std::uint32_t slot = 0;
    std::vector<Connection*> connectionsOccupyingNode;
    std::vector<Node*> specialNeighbors;
    // Entities covering the node, each under the kind it had when it was added.
    std::vector<std::pair<MapEntityType, MapEntity*>> mapEntitiesOccupyingNode;
    drovenne::CostMultiplier* costMultiplier = nullptr;
    GridIndex index;
};

} // namespace drovenne
