/*
 * Checks what a railway builds from a list of grid cells: one combined track mesh, the path its
 * train follows and the poles that carry it. The fixture builds every railway against the same
 * fake host, so poles handed back by one can be taken by the next. Expected positions follow from
 * a grid spacing of a quarter unit.
 */
#include "FakeFeatureHost.h"

#include "data/GameContext.h"
#include "map/features/Railway.h"
#include "map/grid/NodeGraph.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace drovenne {
namespace {

constexpr float tolerance = 1e-4F;

// The starting cell counts towards cells, so the last one lies cells - 1 steps away: 42 cells from
// x = -21 end at x = 20.
std::vector<GridIndex> Straight(GridIndex from, int cells, GridIndex step)
{
    std::vector<GridIndex> path;
    for (int i = 0; i < cells; ++i) {
        path.push_back({from.x + step.x * i, from.y + step.y * i});
    }
    return path;
}

class RailwayTest : public testing::Test {
protected:
    // The returned reference stays valid while later calls grow the list, since the list holds
    // pointers.
    Railway& MakeRailway(std::vector<GridIndex> path, float height, float probability = 0.0F)
    {
        railways.push_back(std::make_unique<Railway>(context, host, random));
        Railway& railway = *railways.back();
        railway.Init();
        railway.MakeRailway(std::move(path), height, probability);
        return railway;
    }

    GameContext context;
    FakeFeatureHost host;
    platform::Random random{7};
    // Declared last, so the railways are destroyed before the context, host and random they were
    // built with.
    std::vector<std::unique_ptr<Railway>> railways;
};

TEST_F(RailwayTest, TrackMeshIsTheRailBedAndTheSleepersCombined)
{
    // A straight run has two sections: a bed of 16 vertices and 6 faces (no
    // bottom) and sleepers of 4 vertices and 2 faces.
    Railway& straight = MakeRailway(Straight({0, 0}, 6, {1, 0}), 0.1F);
    EXPECT_EQ(straight.mapEntityType, MapEntityType::Railway);
    EXPECT_EQ(straight.RailData().size(), 5u);
    EXPECT_EQ(straight.Mesh().vertices.size(), 20u);
    EXPECT_EQ(straight.Mesh().TriangleCount(), 8u);
    EXPECT_EQ(straight.Mesh().normals.size(), 20u);
    // The bed's top lies just under the sleepers, which sit at the track height.
    EXPECT_NEAR(straight.Mesh().vertices[2].y, 0.25F * 0.125F - 0.25F * 0.125F - 0.01F, tolerance);
    EXPECT_NEAR(straight.Mesh().vertices[16].y, 0.0F, tolerance);
    EXPECT_EQ(straight.Object().localPosition, glm::vec3(0.0F, 0.1F, 0.0F));

    // A right-angle turn rounds into 9 sections: 11 in all.
    std::vector<GridIndex> bend = Straight({0, 0}, 4, {1, 0});
    // The second leg starts one cell past the corner, so (3, 0) is not in the path twice.
    for (const GridIndex cell : Straight({3, 1}, 4, {0, 1})) {
        bend.push_back(cell);
    }
    const Railway& turned = MakeRailway(bend, 0.1F);
    EXPECT_EQ(turned.Mesh().vertices.size(), 11u * 8u + 11u * 2u);
    EXPECT_EQ(turned.Mesh().TriangleCount(), 10u * 6u + 10u * 2u);
    EXPECT_EQ(turned.TrainPath().size(), 11u);
}

TEST_F(RailwayTest, TrainPathEndsAtTheSecondLastCell)
{
    const Railway& railway = MakeRailway(Straight({-21, 0}, 42, {1, 0}), 0.1F);
    ASSERT_EQ(railway.TrainPath().size(), 2u);
    // The cells run to x = 20 but the train path stops at 19: 40 steps of 0.25 make the 10 units
    // checked next.
    EXPECT_EQ(railway.TrainPath().back(), NodeGraph::GetPositionFromIndex({19, 0}));
    EXPECT_NEAR(railway.MaxPathTime(), 10.0F, tolerance);
    EXPECT_EQ(railway.TrainPathTimes().front(), 0.0F);

    const glm::vec3 start = NodeGraph::GetPositionFromIndex({-21, 0});
    const glm::vec3 lift(0.0F, 0.055F, 0.0F);
    // A value before the start is held at the first point.
    EXPECT_EQ(railway.GetBogeyPos(-3.0F), start + lift);
    const glm::vec3 middle = railway.GetBogeyPos(2.5F);
    EXPECT_NEAR(middle.x, start.x + 2.5F, tolerance);
    EXPECT_NEAR(middle.y, 0.055F, tolerance);
    // The end itself is already out of range and gives the origin, not the last point, which lies
    // at x = 4.75.
    EXPECT_EQ(railway.GetBogeyPos(10.0F), glm::vec3(0.0F));
}

TEST_F(RailwayTest, PolesStandAtCornersAndEveryTwentyCellsBetween)
{
    // A low track lies on the ground.
    EXPECT_TRUE(MakeRailway(Straight({-22, 0}, 46, {1, 0}), 0.2F).Poles().empty());
    EXPECT_EQ(host.polesTaken, 0);

    // 45 cells between the two corners: two extra poles at 15 and 30.
    Railway& raised = MakeRailway(Straight({-22, 0}, 46, {1, 0}), 0.5F);
    // The two extra poles split the 45 cells into three equal stretches of 15, rather than
    // standing exactly 20 apart.
    const float xs[] = {-22.0F, -7.0F, 8.0F, 23.0F};
    ASSERT_EQ(raised.Poles().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const platform::SceneObject& pole = *raised.Poles()[i];
        EXPECT_EQ(pole.Parent(), &raised.Object());
        EXPECT_NEAR(pole.localPosition.x, xs[i] * 0.25F, tolerance) << i;
        EXPECT_NEAR(pole.localPosition.y, -0.25F, tolerance);
        EXPECT_NEAR(pole.localScale.y, 0.5F / 0.8F, tolerance);
    }

    // Each turn is a corner; short stretches get no extra poles.
    std::vector<GridIndex> bend = Straight({0, 0}, 5, {1, 0});
    for (const GridIndex cell : Straight({4, 1}, 5, {0, 1})) {
        bend.push_back(cell);
    }
    EXPECT_EQ(MakeRailway(bend, 1.0F).Poles().size(), 3u);

    // Taking the railways down hands every pole back for the next level.
    int removed = 0;
    for (auto& railway : railways) {
        railway->RemovedEvent.Subscribe([&](Railway&) { ++removed; });
        railway->RemoveRailway();
        EXPECT_TRUE(railway->Poles().empty());
    }
    EXPECT_EQ(removed, 3);
    // Four poles come from the raised straight and three from the bend; the low track had none.
    // Building the bend again takes three, which leaves four.
    ASSERT_EQ(host.idlePoles.size(), 7u);
    EXPECT_FALSE(host.idlePoles.front()->IsActiveSelf());
    EXPECT_EQ(host.idlePoles.front()->Parent(), nullptr);
    MakeRailway(bend, 1.0F);
    EXPECT_EQ(host.idlePoles.size(), 4u);
}

} // namespace
} // namespace drovenne
