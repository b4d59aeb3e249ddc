/*
 * Checks the grid that path search and station placement share: converting between world positions
 * and indexes, node identity, the blocked diamond border, entity blocks with their exits,
 * placement validity and occupancy bookkeeping. Blocks are written through the graph and then read
 * back node by node, usually one ring or more beyond the block so that spill-over would show. Two
 * kinds of occupancy run side by side: map entities registered on a node, and the separate state
 * that blocks paths, so a node can be occupied by an entity and still be passable.
 */
#include "map/grid/NodeGraph.h"
#include "data/GameContext.h"
#include "map/MapEntity.h"
#include "map/stations/Connection.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace drovenne {
namespace {

// A connected station's block: footprint plus the margin of 4 for placement,
// the plain footprint for paths.
void PlaceStation(NodeGraph& graph, GridIndex centre, MapEntity& station, int size)
{
    // Size 2 gives a placement block of {6, 6} and a footprint of {2, 2}; size 8 gives {12, 12}
    // and {8, 8}. Removing the station takes the same two sizes again.
    graph.AddMapEntityBlock(centre, station, {size + 4, size + 4}, {size, size});
}

TEST(NodeGraphIndex, WorldPositionsAndSnapping)
{
    // One world unit spans four indexes, and the index's y runs along world z: 4 / 4 = 1 and -8 /
    // 4 = -2, with height 0.
    EXPECT_EQ(NodeGraph::GetPositionFromIndex({4, -8}), glm::vec3(1.0F, 0.0F, -2.0F));
    // Each coordinate is multiplied by 4 and rounded, and the height is ignored, as the 7 shows.
    // -0.625 gives -2.5, which goes to the even -2; 0.3 gives 1.2 and so 1; 0.13 gives 0.52, just
    // past the half, and so 1.
    const struct {
        glm::vec3 position;
        GridIndex index;
    } cases[] = {
        {{1.0F, 7.0F, -2.0F}, {4, -8}},
        {{0.125F, 0.0F, 0.375F}, {0, 2}}, // 0.5 -> 0, 1.5 -> 2: halves go to even
        {{-0.625F, 0.0F, 0.3F}, {-2, 1}},
        {{0.13F, 0.0F, -0.13F}, {1, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NodeGraph::GetIndexFromPosition(c.position), c.index) << c.position.x << ", " << c.position.z;
    }
}

TEST(NodeGraphNodes, OneStableNodePerIndexInsideAndOutsideTheMap)
{
    NodeGraph graph(true);
    // The list mixes the centre, nodes on the border, nodes beyond it and the extremes of int, so
    // a lookup may not assume that an index fits the map's own range.
    const GridIndex indexes[] = {{0, 0}, {-64, 0}, {10, -54}, {0, 65}, {100, -100}, {INT_MAX, INT_MIN}};
    for (const GridIndex index : indexes) {
        Node& node = graph.GetNode(index);
        // Addresses are compared, not values: callers hold on to Node references and pointers
        // while they fetch further nodes.
        EXPECT_EQ(&graph.GetNode(index), &node);
        EXPECT_EQ(node.Index(), index);
    }
    // Nodes beyond the border are ordinary free nodes.
    EXPECT_TRUE(graph.GetNode({0, 65}).IsPassable());
    EXPECT_NE(&graph.GetNode({0, 65}), &graph.GetNode({0, 66}));
}

TEST(NodeGraphNodes, OnlyTheDiamondEdgeIsBlockedForPaths)
{
    NodeGraph graph(false);
    EXPECT_TRUE(graph.GetNode({0, 64}).IsOccupiedWithoutConnection());
    EXPECT_FALSE(graph.GetNode({0, 63}).IsOccupiedWithoutConnection());
    int blocked = 0;
    for (int x = -64; x <= 64; ++x) {
        for (int y = -64; y <= 64; ++y) {
            // The border is the set of nodes with |x| + |y| equal to 64. Nodes with a larger sum,
            // such as (64, 64), lie outside it and are expected to be free.
            const bool isEdge = std::abs(x) + std::abs(y) == 64;
            const Node& node = graph.GetNode({x, y});
            EXPECT_EQ(node.IsOccupiedWithoutConnection(), isEdge) << x << ", " << y;
            blocked += node.IsOccupiedWithoutConnection() ? 1 : 0;
        }
    }
    // Four sides of 64 nodes each, with every corner counted once: 4 * 64 = 256.
    EXPECT_EQ(blocked, 256);
}

TEST(NodeGraphBlocks, SizesCoverTheRaisedEvenSquareAroundTheCentre)
{
    // An odd size is raised to the next even one and halved, and the block reaches that far to
    // both sides of the centre: 5 becomes 6, half 3, so 7 nodes. Size 0 still covers the centre
    // node itself.
    const struct {
        glm::ivec2 size;
        int halfX;
        int halfY;
    } cases[] = {
        {{2, 2}, 1, 1}, // 3 x 3
        {{8, 8}, 4, 4}, // 9 x 9
        {{3, 3}, 2, 2}, // like 4: 5 x 5
        {{4, 4}, 2, 2},
        {{2, 5}, 1, 3},
        {{0, 0}, 0, 0},
    };
    const GridIndex centre{-7, 12};
    for (const auto& c : cases) {
        NodeGraph graph(true);
        MapEntity landmark(MapEntityType::Landmark);
        graph.AddMapEntityBlock(centre, landmark, c.size, c.size);
        // The loops run one node past the block on each side, so the ring around it is checked to
        // be untouched.
        for (int dx = -c.halfX - 1; dx <= c.halfX + 1; ++dx) {
            for (int dy = -c.halfY - 1; dy <= c.halfY + 1; ++dy) {
                const bool isInside = std::abs(dx) <= c.halfX && std::abs(dy) <= c.halfY;
                const Node& node = graph.GetNode(centre + GridIndex{dx, dy});
                EXPECT_EQ(node.IsMapEntityOccupied(), isInside)
                    << c.size.x << "x" << c.size.y << " at " << dx << ", " << dy;
                EXPECT_EQ(node.IsOccupiedWithoutConnection(), isInside)
                    << c.size.x << "x" << c.size.y << " at " << dx << ", " << dy;
                // A landmark gets no exits, so its nodes are not linked to one another, unlike a
                // station's.
                EXPECT_TRUE(node.SpecialNeighbors().empty());
            }
        }
    }
}

TEST(NodeGraphBlocks, HubLinksItsCentreToTheEightNodesAround)
{
    NodeGraph graph(true);
    MapEntity hub(MapEntityType::Station);
    PlaceStation(graph, {10, 10}, hub, 2);
    Node& centre = graph.GetNode({10, 10});
    EXPECT_TRUE(centre.IsOccupiedWithoutConnection());
    // Exits are listed in block order: columns left to right, each bottom to top.
    const GridIndex exits[] = {{9, 9}, {9, 10}, {9, 11}, {10, 9}, {10, 11}, {11, 9}, {11, 10}, {11, 11}};
    ASSERT_EQ(centre.SpecialNeighbors().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        Node& exit = graph.GetNode(exits[i]);
        EXPECT_EQ(centre.SpecialNeighbors()[i], &exit);
        EXPECT_TRUE(exit.IsPassable());
        ASSERT_EQ(exit.SpecialNeighbors().size(), 1u);
        // The link runs both ways, so an exit can be traced back to its station through its single
        // special neighbour.
        EXPECT_EQ(exit.SpecialNeighbors()[0], &centre);
    }
    // The placement block is the footprint plus the margin: 7 x 7.
    EXPECT_TRUE(graph.GetNode({13, 7}).IsStationPlacementBlockOccupied());
    EXPECT_FALSE(graph.GetNode({14, 10}).IsMapEntityOccupied());
}

TEST(NodeGraphBlocks, WarehouseExitsAreTheCornersAndEdgeMidpoints)
{
    NodeGraph graph(true);
    MapEntity warehouse(MapEntityType::Station);
    PlaceStation(graph, {0, 0}, warehouse, 8);
    const std::set<GridIndex> exits{{-4, -4}, {-4, 0}, {-4, 4}, {0, -4}, {0, 4}, {4, -4}, {4, 0}, {4, 4}};
    int blocked = 0;
    for (int x = -4; x <= 4; ++x) {
        for (int y = -4; y <= 4; ++y) {
            const Node& node = graph.GetNode({x, y});
            const bool isExit = exits.count({x, y}) != 0;
            EXPECT_EQ(node.IsOccupiedWithoutConnection(), !isExit) << x << ", " << y;
            blocked += node.IsOccupiedWithoutConnection() ? 1 : 0;
        }
    }
    // The footprint of 9 x 9 has 81 nodes; less the 8 exits, 73 stay blocked.
    EXPECT_EQ(blocked, 73);
    EXPECT_EQ(graph.GetNode({0, 0}).SpecialNeighbors().size(), 8u);
}

TEST(NodeGraphBlocks, AddingThenRemovingLeavesEveryNodeClean)
{
    NodeGraph graph(true);
    MapEntity warehouse(MapEntityType::Station);
    MapEntity hub(MapEntityType::Station);
    MapEntity landmark(MapEntityType::Landmark);
    PlaceStation(graph, {0, 0}, warehouse, 8);
    PlaceStation(graph, {12, 3}, hub, 2);
    graph.AddMapEntityBlock({-10, -10}, landmark, {6, 6}, {6, 6});
    // The sizes must match those used when adding: 8 + 4 = 12 here, and 2 + 4 = 6 for the hub.
    graph.RemoveMapEntityBlock({0, 0}, warehouse, {12, 12}, {8, 8});
    graph.RemoveMapEntityBlock({12, 3}, hub, {6, 6}, {2, 2});
    graph.RemoveMapEntityBlock({-10, -10}, landmark, {6, 6}, {6, 6});
    // The three blocks lie between -13 and 15 on both axes, so this square covers them with room
    // to spare.
    for (int x = -20; x <= 20; ++x) {
        for (int y = -20; y <= 20; ++y) {
            const Node& node = graph.GetNode({x, y});
            EXPECT_TRUE(node.IsPassable()) << x << ", " << y;
            EXPECT_FALSE(node.IsMapEntityOccupied()) << x << ", " << y;
            EXPECT_TRUE(node.SpecialNeighbors().empty()) << x << ", " << y;
        }
    }
}

TEST(NodeGraphPlacement, SelectiveAndFullChecks)
{
    // A hub's placement block is 7 x 7 around the centre; its inner 3 x 3
    // must also be free of paths for the full check.
    const GridIndex centre{5, 5};
    // This is the placement size, not the footprint: half of 6 is 3, so offsets up to 3 fall
    // inside the block and an offset of 4 falls outside.
    const glm::ivec2 size{6, 6};
    enum class Obstacle {
        None,
        River,
        CostTile,
        Landmark,
        Railway,
        ConnectionInCentre,
        ConnectionAtEdge,
        ReservedInCentre
    };
    // Landmarks and railways fail both checks. Rivers and cost tiles fail only the full one,
    // wherever they lie in the block. Connections are looked at only in the inner 3 x 3: offset
    // (1, 1) is refused, (2, 0) is accepted.
    const struct {
        const char* name;
        Obstacle obstacle;
        GridIndex offset;
        bool isSelectiveValid;
        bool isFullValid;
    } cases[] = {
        {"free", Obstacle::None, {0, 0}, true, true},
        {"river", Obstacle::River, {2, 0}, true, false},
        {"cost tile", Obstacle::CostTile, {-3, 3}, true, false},
        {"landmark", Obstacle::Landmark, {3, -3}, false, false},
        {"railway", Obstacle::Railway, {0, 3}, false, false},
        {"connection in the centre", Obstacle::ConnectionInCentre, {1, 1}, true, false},
        {"connection at the edge", Obstacle::ConnectionAtEdge, {2, 0}, true, true},
        {"reserved in the centre", Obstacle::ReservedInCentre, {-1, 0}, true, false},
        {"river just outside", Obstacle::River, {4, 0}, true, true},
    };
    for (const auto& c : cases) {
        // A new graph for each case keeps one obstacle from affecting the next.
        NodeGraph graph(true);
        // River cases keep this value; the cases that place no entity never use it.
        MapEntityType type = MapEntityType::River;
        switch (c.obstacle) {
        case Obstacle::CostTile:
            type = MapEntityType::CostMultiplier;
            break;
        case Obstacle::Landmark:
            type = MapEntityType::Landmark;
            break;
        case Obstacle::Railway:
            type = MapEntityType::Railway;
            break;
        default:
            break;
        }
        MapEntity entity(type);
        GameContext context;
        Connection connection{context};
        const GridIndex at = centre + c.offset;
        switch (c.obstacle) {
        case Obstacle::None:
            break;
        case Obstacle::ConnectionInCentre:
        case Obstacle::ConnectionAtEdge:
            graph.AddConnectionToNode(true, at, &connection);
            break;
        case Obstacle::ReservedInCentre:
            graph.SetOccupyTemporarily(true, at);
            break;
        default:
            graph.SetNodeStationOccupied(true, at, &entity);
            break;
        }
        EXPECT_EQ(graph.IsStationPositionValid(centre, size, true), c.isSelectiveValid) << c.name;
        EXPECT_EQ(graph.IsStationPositionValid(centre, size, false), c.isFullValid) << c.name;
    }
}

TEST(NodeGraphOccupancy, EntitiesAreRegisteredOncePerNodeAndMistakesAreLogged)
{
    // The capture has to exist before the calls whose messages are counted below.
    platform::LogCapture log;
    NodeGraph graph(true);
    MapEntity river(MapEntityType::River);
    const GridIndex at{3, -2};
    graph.SetNodeStationOccupied(true, at, &river);
    graph.SetNodeStationOccupied(true, at, &river);
    // The second registration is refused and logged, so the node holds a single copy and one
    // removal is enough to clear it.
    EXPECT_EQ(log.Count("Already Present"), 1u);
    EXPECT_TRUE(graph.GetNode(at).IsRiverOccupied());
    // A river occupies the node as a map entity but neither blocks stations from being placed nor
    // stops paths.
    EXPECT_FALSE(graph.GetNode(at).IsStationPlacementBlockOccupied());
    EXPECT_TRUE(graph.GetNode(at).IsPassable());

    graph.SetNodeStationOccupied(false, at, &river); // one copy was kept
    EXPECT_FALSE(graph.GetNode(at).IsMapEntityOccupied());
    graph.SetNodeStationOccupied(false, at, &river);
    // Removing an entity that is absent changes nothing and logs an error that names its type.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Not present to remove!! - River"));

    // Null pointers are logged and dropped, as the unchanged state of the node confirms below.
    graph.SetNodeStationOccupied(true, at, nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Station is null"));
    graph.AddConnectionToNode(true, at, nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Connection is null"));
    EXPECT_FALSE(graph.GetNode(at).IsMapEntityOccupied());
    EXPECT_TRUE(graph.GetNode(at).IsPassable());
}

TEST(NodeGraphOccupancy, EntitiesOfSeveralKindsShareANode)
{
    NodeGraph graph(true);
    MapEntity river(MapEntityType::River);
    MapEntity railway(MapEntityType::Railway);
    Node& node = graph.GetNode({0, 0});
    node.AddToStationOccupying(river);
    node.AddToStationOccupying(railway);
    // Removing one entity must not clear the other: the river flag goes while the railway still
    // blocks placement.
    node.RemoveFromStationOccupying(river);
    EXPECT_FALSE(node.IsRiverOccupied());
    EXPECT_TRUE(node.IsStationPlacementBlockOccupied());
    node.RemoveFromStationOccupying(railway);
    EXPECT_FALSE(node.IsMapEntityOccupied());
}

TEST(NodeGraphOccupancy, ConnectionsAndReservationsBlockPaths)
{
    NodeGraph graph(true);
    GameContext context;
    Connection first{context};
    Connection second{context};
    const GridIndex at{-5, 5};
    Node& node = graph.GetNode(at);
    graph.AddConnectionToNode(true, at, &first);
    graph.AddConnectionToNode(true, at, &first);
    graph.AddConnectionToNode(true, at, &second);
    // The repeated add of the first connection is ignored, giving 2 and not 3, so one removal per
    // connection frees the node.
    EXPECT_EQ(node.ConnectionsOccupyingNode().size(), 2u);
    EXPECT_TRUE(node.ConnectionsOccupyingNodeContains(second));
    EXPECT_FALSE(node.IsPassable());
    graph.AddConnectionToNode(false, at, &first);
    graph.AddConnectionToNode(false, at, &second);
    EXPECT_TRUE(node.IsPassable());

    graph.SetOccupyTemporarily(true, at);
    EXPECT_FALSE(node.IsPassable());
    graph.SetOccupyTemporarily(false, at);
    EXPECT_TRUE(node.IsPassable());
}

} // namespace
} // namespace drovenne
