#pragma once

#include "data/GridIndex.h"
#include "map/grid/Node.h"
#include "map/grid/SearchFrontier.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace drovenne {

class Connection;
class CostMultiplier;
class MapEntity;

// The map grid: every node of the level, the blocks that map entities put on
// it, and the A* search that lays connection paths between stations.
//
// The map is the diamond |x| + |y| <= Limit. The nodes of the square around
// it are built up front in one flat table of constant row stride, so a lookup
// is an index computation and a neighbour is a fixed pointer offset; the
// corners outside the diamond are ordinary free nodes. A node asked for
// beyond the square is created on first access and kept like any other (the
// border is blocked for paths, but a caller may still name such an index, and
// a border opened by a removed block lets a path out); the search covers those
// nodes too.
class NodeGraph {
public:
    // Half-diagonal of the map diamond, in grid steps.
    static constexpr int Limit = MapLimit;

    explicit NodeGraph(bool allowDiagonalMove);
    NodeGraph(const NodeGraph&) = delete;
    NodeGraph& operator=(const NodeGraph&) = delete;

    bool IsAllowedDiagonalMove() const { return isAllowedDiagonalMove; }

    // One stable node per index.
    Node& GetNode(GridIndex index)
    {
        // Unsigned arithmetic wraps far-off indexes out of the square.
        const unsigned column = static_cast<unsigned>(index.x) + unsigned(Limit);
        const unsigned row = static_cast<unsigned>(index.y) + unsigned(Limit);
        if (column < unsigned(squareSide) && row < unsigned(squareSide)) {
            return squareNodes[row * unsigned(squareSide) + column];
        }
        return OutsideNode(index);
    }

    // No entity logs "Station is null"; no connection logs "Connection is null".
    void SetNodeStationOccupied(bool isOccupied, GridIndex index, MapEntity* entity);
    void AddConnectionToNode(bool isOccupied, GridIndex index, Connection* connection);
    void SetOccupyTemporarily(bool isOccupied, GridIndex index) { GetNode(index).SetOccupyTemporarily(isOccupied); }
    void AddSpecialNeighbor(GridIndex index, Node& node) { GetNode(index).AddSpecialNeighbor(node); }
    void RemoveSpecialNeighbor(GridIndex index, Node& node) { GetNode(index).RemoveSpecialNeighbor(node); }

    // A block is the (sx + 1) x (sy + 1) nodes around the centre, odd sizes
    // raised to the next even one: 2 covers 3 x 3, 3 and 4 cover 5 x 5.
    void AddMapEntityBlock(
        GridIndex centre, MapEntity& entity, glm::ivec2 entityOccupySize, glm::ivec2 connectionOccupySize);
    void RemoveMapEntityBlock(
        GridIndex centre, MapEntity& entity, glm::ivec2 entityOccupySize, glm::ivec2 connectionOccupySize);
    // Placement occupancy: the entity on every node of the block.
    void BlockStationOccupyNodes(bool isOccupied, GridIndex centre, MapEntity& entity, glm::ivec2 size);
    // Path occupancy: a station links its centre to the corners and edge
    // midpoints of the block and blocks the rest; anything else blocks it all.
    void BlockConnectionOccupyNodes(bool isOccupied, GridIndex centre, MapEntity& entity, glm::ivec2 size);
    // The selective check only refuses stations, decorations, railways and
    // landmarks; the full check refuses any entity and needs the 3 x 3 centre
    // passable.
    bool IsStationPositionValid(GridIndex centre, glm::ivec2 size, bool isSelectiveCheck);

    void AddCostMultiplierPoint(GridIndex index, CostMultiplier& tile) { GetNode(index).SetCostMultiplier(tile); }
    void RemoveCostMultiplierPoint(GridIndex index) { GetNode(index).UnsetCostMultiplier(); }

    static glm::vec3 GetPositionFromIndex(GridIndex index);
    // Snaps a world point to the nearest node (halves to even).
    static GridIndex GetIndexFromPosition(glm::vec3 position);

    // The path from start to goal, both included, in walking order; empty
    // when the goal is not reached. Nodes are expanded only up to cost
    // `range`. The list is the graph's own and the next search overwrites it.
    const std::vector<Node*>& Search(Node& start, Node& goal, int range);
    // The nodes a path may step to from n, in the order the search tries
    // them. The span is a reused buffer, valid until the next call.
    std::span<Node* const> Neighbours(Node& n, Node& start, Node& goal);
    static float Heuristic(const Node& a, const Node& b);
    bool IsPath() const { return isPath; }

private:
    struct Block {
        GridIndex origin; // block coordinate (0, 0)
        int sx;
        int sy;
        int hx;
        int hy;
    };
    static Block MakeBlock(GridIndex centre, glm::ivec2 size);

    // Every node has a slot: the square's nodes by position, the others
    // after them in the order they were made. Search state is kept by slot.
    static constexpr int squareSide = 2 * Limit + 1;
    static constexpr std::uint32_t squareCount = squareSide * squareSide;

    // Search state of one slot; valid only when its stamp is the current search's.
    struct SearchCell {
        std::uint32_t stamp = 0;
        int cost = 0;
        std::uint32_t cameFrom = 0;
        std::uint32_t reachStamp = 0; // reached by this search's reach test
    };
    // A node a path may step to, with its index for the heuristic.
    struct Step {
        std::uint32_t slot;
        GridIndex index;
    };

    Node& OutsideNode(GridIndex index);
    Node& NodeAt(std::uint32_t slot)
    {
        return slot < squareCount ? squareNodes[slot] : *outsideBySlot[slot - squareCount];
    }
    int CollectSteps(std::uint32_t slot, Node& start, Node& goal);
    int CollectInnerSteps(std::uint32_t slot, GridIndex at, std::uint8_t flags, Node& goal, int count);
    template <typename Probe>
    int CollectFreeSteps(GridIndex at, std::uint8_t flags, Node& goal, int count, Probe probe);
    void BeginSearch();
    bool IsGoalWithinReach(Node& start, Node& goal, int range);

    bool isAllowedDiagonalMove;

    // Node (x, y) of the square is at (y + Limit) * squareSide + x + Limit;
    // the path flags of the square's nodes lie in the same order.
    std::unique_ptr<std::uint8_t[]> squarePathFlags;
    std::unique_ptr<Node[]> squareNodes;
    std::deque<Node> outsideNodeStore; // stable addresses
    std::map<GridIndex, Node*> outsideNodes;
    std::vector<Node*> outsideBySlot;

    std::vector<SearchCell> searchCells; // by slot
    std::uint32_t searchStamp = 0;
    SearchFrontier frontier;
    std::vector<Node*> path;
    bool isPath = false;
    std::vector<Step> steps;
    std::vector<std::pair<std::uint32_t, int>> reachQueue; // slot and step count
    std::vector<Node*> neighbours;
};

} // namespace drovenne
