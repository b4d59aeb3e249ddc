/*
 * Checks the river ribbon mesh, the bridge object and the search that decides whether a path of
 * nodes crosses a river. The search looks at a path's inner nodes and at the diagonal steps
 * between them, and reports no crossing, one with a bridge position and angle, or more than one.
 * Grid cells are a quarter unit apart, which gives the expected positions.
 */
#include "map/features/River.h"
#include "map/features/RiverBridge.h"
#include "map/features/RiverCrossing.h"
#include "map/grid/NodeGraph.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drovenne {
namespace {

constexpr float tolerance = 1e-5F;

TEST(River, RibbonRunsFromTheFirstNodeToTheSecondLast)
{
    River river;
    river.Init();
    EXPECT_EQ(river.mapEntityType, MapEntityType::River);

    // (0, 5) to (4, 5) expanded: five nodes, four path points on one straight
    // run, so the ribbon has just its two end sections.
    river.MakeRiver({{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}});
    ASSERT_EQ(river.RiverPath().size(), 5u);
    const platform::MeshData& mesh = river.Mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    // Left then right of each section, a quarter unit apart, facing +x.
    EXPECT_NEAR(mesh.vertices[0].x, 0.0F, tolerance);
    // Row 5 lies at z = 1.25 and each edge is 0.25 away from that centre line, so the ribbon is
    // 0.5 wide.
    EXPECT_NEAR(mesh.vertices[0].z, 1.25F + 0.25F, tolerance);
    EXPECT_NEAR(mesh.vertices[1].z, 1.25F - 0.25F, tolerance);
    EXPECT_NEAR(mesh.vertices[2].x, 0.75F, tolerance);
    EXPECT_NEAR(mesh.vertices[3].x, 0.75F, tolerance);
    for (const glm::vec3& normal : mesh.normals) {
        EXPECT_NEAR(normal.y, 1.0F, tolerance);
    }

    // A pooled river takes a new path whole: two nodes, one point, one section.
    river.MakeRiver({{0, 0}, {0, 1}});
    EXPECT_EQ(river.RiverPath().size(), 2u);
    EXPECT_EQ(river.Mesh().vertices.size(), 2u);
    // One section has no neighbour to join, so there are no triangles. Two vertices rather than
    // six also show that the old mesh was replaced, not added to.
    EXPECT_EQ(river.Mesh().TriangleCount(), 0u);
}

TEST(RiverBridge, StandsJustBelowTheMapTurnedAboutTheVerticalOnly)
{
    RiverBridge bridge;
    bridge.ShowBridge({1.5F, 0.4F, -2.0F}, 45.0F);
    // The requested height of 0.4 is ignored; only x and z are taken over.
    EXPECT_EQ(bridge.Object().localPosition, glm::vec3(1.5F, -0.05F, -2.0F));
    // Angle 0 spans a step along y (world z); 45 spans the (1, 1) diagonal.
    const glm::vec3 span = bridge.Object().localRotation * glm::vec3(0.0F, 0.0F, 1.0F);
    EXPECT_NEAR(span.x, span.z, tolerance);
    // Equal x and z would also fit a turn of 225 degrees, so the sign is checked as well.
    EXPECT_GT(span.x, 0.0F);
    EXPECT_NEAR(span.y, 0.0F, tolerance);

    int removals = 0;
    bridge.RiverBridgeRemoveEvent.Subscribe([&](RiverBridge& removed) {
        EXPECT_EQ(&removed, &bridge);
        ++removals;
    });
    bridge.RemoveBridge();
    EXPECT_EQ(removals, 1);
}

class RiverCrossingTest : public testing::Test {
protected:
    // The river is never given a path or mesh; it only serves as the occupant of the nodes.
    // Holding it by pointer keeps the address given to the graph valid as more rivers are added.
    void AddRiver(const std::vector<GridIndex>& nodes)
    {
        rivers.push_back(std::make_unique<River>());
        for (const GridIndex node : nodes) {
            graph.SetNodeStationOccupied(true, node, rivers.back().get());
        }
    }
    // Nodes are taken exactly as listed and gaps are not filled, so {0, 0}, {5, 0} makes a path of
    // two nodes.
    std::vector<Node*> Path(const std::vector<GridIndex>& indexes)
    {
        std::vector<Node*> path;
        for (const GridIndex index : indexes) {
            path.push_back(&graph.GetNode(index));
        }
        return path;
    }
    RiverCrossing Cross(const std::vector<GridIndex>& indexes) { return GetRiverCrossing(graph, Path(indexes)); }

    NodeGraph graph{true};
    std::vector<std::unique_ptr<River>> rivers;
};

TEST_F(RiverCrossingTest, OneCrossingGivesTheBridgeItsPlaceAndAngle)
{
    // A vertical river along x = 0 and a diagonal one through (3, 2), (2, 3).
    AddRiver({{0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}});
    AddRiver({{4, 1}, {3, 2}, {2, 3}, {1, 4}});
    // The angle depends on the line of travel, not its sense: a step along x gives 90, a diagonal
    // 45 when x and y change with the same sign and 135 when they differ. A bridge on a river node
    // sits at that node; for a jump it sits midway, so (2, 2) to (3, 3) gives 2.5 * 0.25 = 0.625.
    const struct {
        std::string name;
        std::vector<GridIndex> path;
        glm::vec3 pos;
        float yAngle;
    } cases[] = {
        {"along x onto the river", {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}, {0.0F, 0.0F, 0.0F}, 90.0F},
        {"along x the other way", {{2, 1}, {1, 1}, {0, 1}, {-1, 1}}, {0.0F, 0.0F, 0.25F}, 90.0F},
        {"diagonal onto the river, same signs", {{-2, -2}, {-1, -1}, {0, 0}, {1, 1}}, {0.0F, 0.0F, 0.0F}, 45.0F},
        {"diagonal onto the river, signs differ", {{-2, 2}, {-1, 1}, {0, 0}, {1, -1}}, {0.0F, 0.0F, 0.0F}, 135.0F},
        {"jump over a diagonal river", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {0.625F, 0.0F, 0.625F}, 45.0F},
        {"jump back over it", {{4, 4}, {3, 3}, {2, 2}, {1, 1}}, {0.625F, 0.0F, 0.625F}, 45.0F},
    };
    for (const auto& c : cases) {
        const RiverCrossing crossing = Cross(c.path);
        ASSERT_EQ(crossing.kind, RiverCrossingKind::One) << c.name;
        EXPECT_NEAR(crossing.bridge.Pos().x, c.pos.x, tolerance) << c.name;
        EXPECT_NEAR(crossing.bridge.Pos().z, c.pos.z, tolerance) << c.name;
        EXPECT_EQ(crossing.bridge.YAngle(), c.yAngle) << c.name;
    }
}

TEST_F(RiverCrossingTest, JumpAcrossTheOtherDiagonalFacesTheOtherWay)
{
    AddRiver({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    // The step from (2, 3) to (3, 2) passes between river nodes (2, 2) and (3, 3). There x grows
    // while y shrinks, hence 135.
    const RiverCrossing crossing = Cross({{1, 4}, {2, 3}, {3, 2}, {4, 1}});
    ASSERT_EQ(crossing.kind, RiverCrossingKind::One);
    EXPECT_NEAR(crossing.bridge.Pos().x, 0.625F, tolerance);
    EXPECT_NEAR(crossing.bridge.Pos().z, 0.625F, tolerance);
    EXPECT_EQ(crossing.bridge.YAngle(), 135.0F);
}

TEST_F(RiverCrossingTest, EndsAndTheFirstStepAreNeverExamined)
{
    AddRiver({{0, 0}, {5, 0}});
    AddRiver({{1, 2}, {2, 1}});
    EXPECT_EQ(Cross({{0, 0}, {1, 0}, {2, 0}}).kind, RiverCrossingKind::None);
    // The river node (5, 0) is the path's last node, so it does not count.
    EXPECT_EQ(Cross({{3, 0}, {4, 0}, {5, 0}}).kind, RiverCrossingKind::None);
    // The step from the first node jumps over (1, 2), (2, 1) unseen.
    EXPECT_EQ(Cross({{1, 1}, {2, 2}, {3, 3}}).kind, RiverCrossingKind::None);
    // Two-node paths have no inner nodes at all.
    EXPECT_EQ(Cross({{0, 0}, {5, 0}}).kind, RiverCrossingKind::None);
}

TEST_F(RiverCrossingTest, TheStepOffARiverNodeIsPartOfThatCrossing)
{
    // Leaving (0, 0) diagonally would also jump the corner pair (1, 0), (0, 1)
    // if rule two looked at it.
    AddRiver({{0, 0}, {1, 0}, {0, 1}});
    const RiverCrossing crossing = Cross({{-1, 0}, {0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(crossing.kind, RiverCrossingKind::One);
    // The angle comes from the step onto the river, (-1, 0) to (0, 0), which runs along x. The
    // diagonal step off it would have given 45.
    EXPECT_EQ(crossing.bridge.YAngle(), 90.0F);
}

TEST_F(RiverCrossingTest, TwoCrossingsMeanNoConnection)
{
    AddRiver({{0, -3}, {0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}});
    AddRiver({{3, -3}, {3, -2}, {3, -1}, {3, 0}, {3, 1}, {3, 2}, {3, 3}});
    // Two separate rivers.
    EXPECT_EQ(Cross({{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}).kind, RiverCrossingKind::MoreThanOne);
    // Running along one river.
    EXPECT_EQ(Cross({{0, -2}, {0, -1}, {0, 0}, {0, 1}}).kind, RiverCrossingKind::MoreThanOne);
    // Two river nodes in a row.
    AddRiver({{6, 5}, {7, 5}});
    // Both inner nodes count separately although they belong to the same river, so a path must
    // leave the river straight after stepping onto it.
    EXPECT_EQ(Cross({{5, 5}, {6, 5}, {7, 5}, {8, 5}}).kind, RiverCrossingKind::MoreThanOne);
}

} // namespace
} // namespace drovenne
