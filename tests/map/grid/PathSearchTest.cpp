/*
 * Checks the paths and neighbour lists that the grid's search produces around small stations. Hubs
 * are placed first, obstacles are then marked on the same graph, and a search from one hub centre
 * to another is judged by its nodes, its length or its absence. Search returns a reference to a
 * result that the next search overwrites, so a test that needs an old path copies it. Where a
 * single rule is at stake, the tests call Neighbours directly, with a start and goal far away so
 * that their special treatment stays out of play.
 */
#include "map/MapEntity.h"
#include "map/grid/NodeGraph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <vector>

namespace drovenne {
namespace {

class PathSearch : public ::testing::Test {
protected:
    explicit PathSearch(bool isAllowedDiagonalMove = true) : graph(isAllowedDiagonalMove) { }

    Node& PlaceHub(GridIndex centre)
    {
        // A deque leaves existing elements in place as it grows, so the entity references given to
        // the graph stay valid when more hubs are placed.
        MapEntity& hub = stations.emplace_back(MapEntityType::Station);
        graph.AddMapEntityBlock(centre, hub, {6, 6}, {2, 2});
        return graph.GetNode(centre);
    }

    void MarkRiver(GridIndex at) { graph.SetNodeStationOccupied(true, at, &river); }

    std::vector<GridIndex> Indexes(const std::vector<Node*>& path)
    {
        std::vector<GridIndex> result;
        for (const Node* node : path) {
            result.push_back(node->Index());
        }
        return result;
    }

    bool HasRiverToRiverStep(const std::vector<Node*>& path)
    {
        // Starting at the second node means an empty or one-node path simply yields false.
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (path[i - 1]->IsRiverOccupied() && path[i]->IsRiverOccupied()) {
                return true;
            }
        }
        return false;
    }

    NodeGraph graph;
    std::deque<MapEntity> stations;
    MapEntity river{MapEntityType::River};
};

// Gives the same helpers a graph on which only straight steps are allowed.
class PathSearchStraight : public PathSearch {
protected:
    PathSearchStraight() : PathSearch(false) { }
};

TEST_F(PathSearch, LeavesThroughAnExitAndEntersThroughAnExit)
{
    Node& start = PlaceHub({0, 0});
    Node& goal = PlaceHub({4, 0});
    // The exits facing each other are at x = 1 and x = 3 with one free node between them: four
    // steps, five nodes.
    const std::vector<GridIndex> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    EXPECT_EQ(Indexes(graph.Search(start, goal, 8)), expected);
    EXPECT_TRUE(graph.IsPath());
}

TEST_F(PathSearch, RangeBoundsTheExpandedCost)
{
    Node& start = PlaceHub({0, 0});
    Node& goal = PlaceHub({4, 0});
    // The goal needs 4 steps; nodes are expanded up to cost `range`.
    const struct {
        // The goal is offered by its exit at cost 3, so range 3 is enough although the goal itself
        // costs 4. Range 2 reaches that exit but does not expand it. At 0 only the start is
        // expanded, and at -1 not even that.
        int range;
        bool isFound;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(graph.Search(start, goal, c.range).empty(), !c.isFound) << c.range;
        EXPECT_EQ(graph.IsPath(), c.isFound) << c.range;
    }
}

TEST_F(PathSearchStraight, WithoutDiagonalsEveryStepIsStraight)
{
    Node& start = PlaceHub({0, 0});
    Node& goal = PlaceHub({4, 3});
    // Five steps at best: a corner exit, three straight steps, a goal exit.
    const std::vector<Node*>& path = graph.Search(start, goal, 4);
    ASSERT_GE(path.size(), 6u);
    // The first and last steps are left out because they join a centre to its exit and may be
    // diagonal.
    for (std::size_t i = 2; i + 1 < path.size(); ++i) {
        const GridIndex step = path[i]->Index() - path[i - 1]->Index();
        EXPECT_EQ(std::abs(step.x) + std::abs(step.y), 1);
    }
    EXPECT_TRUE(graph.Search(start, goal, 3).empty());
}

TEST_F(PathSearch, NodesThatAreNotStationsGiveNoPath)
{
    Node& goal = PlaceHub({4, 0});
    // The start is an ordinary node without exits, so the search has nowhere to go from it.
    EXPECT_TRUE(graph.Search(graph.GetNode({-3, 0}), goal, 12).empty());
    EXPECT_FALSE(graph.IsPath());
}

TEST_F(PathSearch, ANewSearchOverwritesTheLastPath)
{
    Node& start = PlaceHub({0, 0});
    Node& goal = PlaceHub({4, 0});
    const std::vector<Node*>& first = graph.Search(start, goal, 8);
    ASSERT_EQ(first.size(), 5u);
    // The copy is needed because first refers to the graph's own result, which the next search
    // empties.
    const std::vector<Node*> kept = first;
    graph.Search(graph.GetNode({20, 20}), goal, 8);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(kept.size(), 5u);
}

TEST_F(PathSearch, DetoursAroundAnotherStationWithoutUsingItsExits)
{
    Node& start = PlaceHub({0, 0});
    Node& goal = PlaceHub({8, 0});
    Node& between = PlaceHub({4, 0});
    const std::vector<Node*>& path = graph.Search(start, goal, 12);
    ASSERT_FALSE(path.empty());
    for (const Node* node : path) {
        // An exit lists its own station's centre, so this detects any node that is an exit of the
        // hub in between.
        EXPECT_FALSE(node->SpecialNeighborsContains(between)) << node->Index().x << ", " << node->Index().y;
    }
}

TEST_F(PathSearch, StartsOnlyThroughFreeExitsAndAvoidsReservedNodes)
{
    Node& start = PlaceHub({0, 0});
    Node& goal = PlaceHub({4, 0});
    for (const Node* exit : start.SpecialNeighbors()) {
        graph.SetOccupyTemporarily(true, exit->Index());
    }
    EXPECT_TRUE(graph.Search(start, goal, 12).empty());
    // The freed exit points away from the goal, so the path can only begin there by obeying the
    // reservations, not by being shorter.
    graph.SetOccupyTemporarily(false, {-1, 1});
    const std::vector<Node*>& path = graph.Search(start, goal, 12);
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path[1]->Index(), (GridIndex{-1, 1}));
}

TEST_F(PathSearch, DiagonalStepsNeedOneFreeSideNode)
{
    // From (20, 20) towards (21, 21), beside it (20, 21) and (21, 20).
    const struct {
        bool isFirstSideBlocked;
        bool isSecondSideBlocked;
        bool isDiagonalOffered;
    } cases[] = {{false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const auto& c : cases) {
        // Each case uses its own grid so that blocked side nodes do not carry over.
        NodeGraph grid(true);
        grid.GetNode({20, 21}).SetOccupyWithoutConnection(c.isFirstSideBlocked);
        grid.GetNode({21, 20}).SetOccupyWithoutConnection(c.isSecondSideBlocked);
        Node& n = grid.GetNode({20, 20});
        Node& farAway = grid.GetNode({-30, -30});
        bool isOffered = false;
        for (const Node* m : grid.Neighbours(n, farAway, farAway)) {
            isOffered = isOffered || m->Index() == GridIndex{21, 21};
        }
        EXPECT_EQ(isOffered, c.isDiagonalOffered) << c.isFirstSideBlocked << c.isSecondSideBlocked;
    }
}

TEST_F(PathSearch, NeighboursComeInTheSearchOrder)
{
    Node& goal = PlaceHub({10, 0});
    Node& exit = graph.GetNode({9, 1});
    Node& elsewhere = graph.GetNode({-30, 0});
    // The goal first, then straight steps, then diagonals; the goal's other
    // exits are fine, its blocked centre is not offered twice.
    std::vector<GridIndex> expected{{10, 0}, {9, 2}, {10, 1}, {9, 0}, {8, 1}, {10, 2}, {8, 0}, {8, 2}};
    std::vector<GridIndex> offered;
    for (const Node* m : graph.Neighbours(exit, elsewhere, goal)) {
        offered.push_back(m->Index());
    }
    EXPECT_EQ(offered, expected);
}

TEST_F(PathSearch, AOneNodeWideRiverIsCrossedAndATwoNodeWideOneIsNot)
{
    Node& start = PlaceHub({0, 0});
    Node& goal = PlaceHub({6, 0});
    // The column is long enough that a range of 12 cannot lead round its ends, so a path has to
    // cross it.
    for (int y = -30; y <= 30; ++y) {
        MarkRiver({3, y});
    }
    const std::vector<Node*>& narrow = graph.Search(start, goal, 12);
    ASSERT_FALSE(narrow.empty());
    EXPECT_FALSE(HasRiverToRiverStep(narrow));

    for (int y = -30; y <= 30; ++y) {
        MarkRiver({4, y});
    }
    // Crossing now needs a step from x = 3 to x = 4, both river nodes, and such a step is refused
    // even diagonally.
    EXPECT_TRUE(graph.Search(start, goal, 12).empty());
}

TEST_F(PathSearch, ADiagonalRiverIsCrossedBetweenTwoOfItsNodes)
{
    // River nodes (3, 0) and (4, 1) touch at a corner: (4, 0) steps to (3, 1)
    // past them, but (3, 0) may not step along the river to (4, 1).
    MarkRiver({3, 0});
    MarkRiver({4, 1});
    Node& elsewhere = graph.GetNode({-30, 0});
    const auto offers = [&](GridIndex from, GridIndex to) {
        for (const Node* m : graph.Neighbours(graph.GetNode(from), elsewhere, elsewhere)) {
            if (m->Index() == to) {
                return true;
            }
        }
        return false;
    };
    // Both side nodes of this step, (4, 1) and (3, 0), are rivers, but rivers are passable and so
    // count as free.
    EXPECT_TRUE(offers({4, 0}, {3, 1}));
    EXPECT_FALSE(offers({3, 0}, {4, 1}));
    EXPECT_TRUE(offers({3, 0}, {4, 0}));
    EXPECT_TRUE(offers({2, 0}, {3, 0}));

    Node& start = PlaceHub({6, -3});
    Node& goal = PlaceHub({0, 3});
    for (int k = -20; k <= 20; ++k) {
        // These two were marked above; registering the river twice on a node would be logged as a
        // mistake.
        if (k != 0 && k != 1) {
            // The diagonal runs from (-17, -20) to (23, 20), with the hubs on opposite sides and
            // both ends out of range.
            MarkRiver({3 + k, k});
        }
    }
    const std::vector<Node*>& path = graph.Search(start, goal, 12);
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(HasRiverToRiverStep(path));
}

} // namespace
} // namespace drovenne
