/*
 * Builds the node grid and turns map entities into the occupancy that the path search reads. The
 * constructor numbers the square's nodes and ties each to a byte in one flag table; nodes beyond
 * the square join the same numbering on demand. Adding or removing an entity marks two blocks
 * around one centre, one for placement and one for paths. The placement check walks the same block
 * shape without marking it, but all of these may create nodes outside the square.
 */
#include "map/grid/NodeGraph.h"

#include "map/MapEntity.h"
#include "platform/core/Log.h"
#include "platform/core/Rounding.h"

#include <cstdlib>

namespace drovenne {

// The flag table has four spare bytes because the search loads four at a time: for the last inner
// node, the load from the next row reads index squareCount, one past the last flag.
NodeGraph::NodeGraph(bool allowDiagonalMove)
    : isAllowedDiagonalMove(allowDiagonalMove),
      squarePathFlags(new std::uint8_t[squareCount + 4]()),
      squareNodes(new Node[squareCount]),
      searchCells(squareCount)
{
    for (int row = 0; row < squareSide; ++row) {
        for (int column = 0; column < squareSide; ++column) {
            Node& node = squareNodes[static_cast<std::size_t>(row * squareSide + column)];
            node.index = {column - Limit, row - Limit};
            node.slot = static_cast<std::uint32_t>(row * squareSide + column);
            // The search reads a square node's flags from this table, so the node must point at
            // its byte before the border is blocked below.
            node.pathFlags = &squarePathFlags[node.slot];
            // No path crosses the edge of the map.
            if (std::abs(node.index.x) + std::abs(node.index.y) == Limit) {
                node.SetOccupyWithoutConnection(true);
            }
        }
    }
}

Node& NodeGraph::OutsideNode(GridIndex index)
{
    const auto it = outsideNodes.find(index);
    if (it != outsideNodes.end()) {
        return *it->second;
    }
    Node& node = outsideNodeStore.emplace_back(index);
    // Taken before the cell is added, so the slot is that cell's position. The first outside node
    // gets squareCount and entry 0 of outsideBySlot; both containers must grow together, or NodeAt
    // would return the wrong node.
    node.slot = static_cast<std::uint32_t>(searchCells.size());
    searchCells.emplace_back();
    outsideNodes.emplace(index, &node);
    outsideBySlot.push_back(&node);
    return node;
}

void NodeGraph::SetNodeStationOccupied(bool isOccupied, GridIndex index, MapEntity* entity)
{
    // Tested before GetNode, so a null entity neither changes nor creates a node.
    if (entity == nullptr) {
        platform::Log::Error("Station is null");
        return;
    }
    Node& node = GetNode(index);
    if (isOccupied) {
        node.AddToStationOccupying(*entity);
    } else {
        node.RemoveFromStationOccupying(*entity);
    }
}

void NodeGraph::AddConnectionToNode(bool isOccupied, GridIndex index, Connection* connection)
{
    if (connection == nullptr) {
        platform::Log::Error("Connection is null");
        return;
    }
    Node& node = GetNode(index);
    if (isOccupied) {
        node.AddConnectionToNode(*connection);
    } else {
        node.RemoveConnectionFromNode(*connection);
    }
}

NodeGraph::Block NodeGraph::MakeBlock(GridIndex centre, glm::ivec2 size)
{
    Block block{};
    // Even sizes give the block a middle node. Size (3, 2) at centre (10, 10) becomes (4, 2) with
    // origin (8, 9), covering x 8 to 12 and y 9 to 11.
    block.sx = size.x % 2 != 0 ? size.x + 1 : size.x;
    block.sy = size.y % 2 != 0 ? size.y + 1 : size.y;
    block.hx = block.sx / 2;
    block.hy = block.sy / 2;
    block.origin = centre - GridIndex{block.hx, block.hy};
    return block;
}

void NodeGraph::AddMapEntityBlock(
    GridIndex centre, MapEntity& entity, glm::ivec2 entityOccupySize, glm::ivec2 connectionOccupySize)
{
    BlockStationOccupyNodes(true, centre, entity, entityOccupySize);
    BlockConnectionOccupyNodes(true, centre, entity, connectionOccupySize);
}

// Needs the centre and sizes given when the block was added, since the nodes to release are
// computed again from them.
void NodeGraph::RemoveMapEntityBlock(
    GridIndex centre, MapEntity& entity, glm::ivec2 entityOccupySize, glm::ivec2 connectionOccupySize)
{
    BlockStationOccupyNodes(false, centre, entity, entityOccupySize);
    BlockConnectionOccupyNodes(false, centre, entity, connectionOccupySize);
}

void NodeGraph::BlockStationOccupyNodes(bool isOccupied, GridIndex centre, MapEntity& entity, glm::ivec2 size)
{
    const Block block = MakeBlock(centre, size);
    for (int i = 0; i <= block.sx; ++i) {
        for (int j = 0; j <= block.sy; ++j) {
            SetNodeStationOccupied(isOccupied, block.origin + GridIndex{i, j}, &entity);
        }
    }
}

void NodeGraph::BlockConnectionOccupyNodes(bool isOccupied, GridIndex centre, MapEntity& entity, glm::ivec2 size)
{
    const Block block = MakeBlock(centre, size);
    const bool isStation = entity.mapEntityType == MapEntityType::Station;
    Node& centreNode = GetNode(centre);
    for (int i = 0; i <= block.sx; ++i) {
        for (int j = 0; j <= block.sy; ++j) {
            Node& node = GetNode(block.origin + GridIndex{i, j});
            const bool isEdgeColumn = i == 0 || i == block.hx || i == block.sx;
            const bool isEdgeRow = j == 0 || j == block.hy || j == block.sy;
            // At size 4 the exits are the 8 outer nodes with i and j in {0, 2, 4}, and the other
            // 17 are blocked; at size 2 only the centre is.
            const bool isExit = isStation && isEdgeColumn && isEdgeRow && !(i == block.hx && j == block.hy);
            if (!isExit) {
                node.SetOccupyWithoutConnection(isOccupied);
            } else if (isOccupied) {
                // Linked both ways: a path leaves its start through the centre's list, and enters
                // its goal from a node whose own list holds that centre.
                centreNode.AddSpecialNeighbor(node);
                node.AddSpecialNeighbor(centreNode);
            } else {
                centreNode.RemoveSpecialNeighbor(node);
                node.RemoveSpecialNeighbor(centreNode);
            }
        }
    }
}

bool NodeGraph::IsStationPositionValid(GridIndex centre, glm::ivec2 size, bool isSelectiveCheck)
{
    const Block block = MakeBlock(centre, size);
    for (int i = 0; i <= block.sx; ++i) {
        for (int j = 0; j <= block.sy; ++j) {
            const Node& node = GetNode(block.origin + GridIndex{i, j});
            if (isSelectiveCheck) {
                if (node.IsStationPlacementBlockOccupied()) {
                    return false;
                }
                continue;
            }
            if (node.IsMapEntityOccupied()) {
                return false;
            }
            // At size 4 this is i and j from 1 to 3; at size 2 it is the whole block.
            const bool isCentreArea = std::abs(i - block.hx) <= 1 && std::abs(j - block.hy) <= 1;
            if (isCentreArea && !node.IsPassable()) {
                return false;
            }
        }
    }
    return true;
}

glm::vec3 NodeGraph::GetPositionFromIndex(GridIndex index)
{
    // Nodes are 0.25 apart and index y runs along world z: (3, -2) gives (0.75, 0, -0.5).
    return {0.25F * static_cast<float>(index.x), 0.0F, 0.25F * static_cast<float>(index.y)};
}

GridIndex NodeGraph::GetIndexFromPosition(glm::vec3 position)
{
    // Height is ignored. An x of 0.6 scales to 2.4 and gives index 2.
    return {platform::RoundToInt(4.0 * static_cast<double>(position.x)),
        platform::RoundToInt(4.0 * static_cast<double>(position.z))};
}

} // namespace drovenne
