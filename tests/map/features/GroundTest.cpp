/*
 * Checks the hilly ground mesh built by MakeGround: its layout of cells, the shape and stacking of
 * its hills, the seams between cells, its use of the random generator and the flat area left for
 * the map. Each cell has four vertices of its own, so a grid point inside the ground is stored up
 * to four times, and CellCorner finds one copy by cell and corner.
 */
#include "map/features/Ground.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace drovenne {
namespace {

// Vertex 0 of cell (x, z) stands on grid vertex (x, z).
glm::vec3 CellCorner(const Ground& ground, int x, int z, int corner)
{
    // Cells are stored row by row along x. Corner 1 is one step along x, 2 one step along z and 3
    // both.
    return ground.Mesh().vertices[static_cast<std::size_t>(4 * (x + z * ground.size.x) + corner)];
}

TEST(GroundTest, EveryCellHasFourVerticesAndTwoUpwardTriangles)
{
    Ground ground;
    platform::Random random(3);
    const platform::MeshData& mesh = ground.MakeGround(random);
    // 30 by 30 cells make 900, with four vertices and two triangles each.
    EXPECT_EQ(mesh.vertices.size(), 3600u);
    EXPECT_EQ(mesh.uv.size(), 3600u);
    EXPECT_EQ(mesh.normals.size(), 3600u);
    EXPECT_EQ(mesh.TriangleCount(), 1800u);

    // Cell (2, 1): k = 4 * (2 + 1 * 30).
    const std::size_t k = 128;
    // Cell 2 + 1 * 30 = 32 owns the six indices from 192 to 197. Its far corner is grid vertex (3,
    // 2), which at 1.5 units a step lies at x 4.5 and z 3.
    const std::vector<std::uint32_t> cell(mesh.triangles.begin() + 6 * 32, mesh.triangles.begin() + 6 * 33);
    EXPECT_EQ(cell, (std::vector<std::uint32_t>{128, 130, 129, 129, 130, 131}));
    EXPECT_EQ(mesh.uv[k], glm::vec2(2.0F / 30.0F, 1.0F / 30.0F));
    EXPECT_EQ(mesh.uv[k + 3], glm::vec2(3.0F / 30.0F, 2.0F / 30.0F));
    EXPECT_EQ(CellCorner(ground, 2, 1, 3).x, 4.5F);
    EXPECT_EQ(CellCorner(ground, 2, 1, 3).z, 3.0F);
    for (const glm::vec3& normal : mesh.normals) {
        ASSERT_GT(normal.y, 0.0F);
    }
}

TEST(GroundTest, HeightsRiseTowardsHillCentresAndAddUp)
{
    Ground ground;
    ground.center = {{15.0F, 0.0F, 15.0F}};
    platform::Random random(5);
    ground.MakeGround(random);
    // Grid vertex (x, z) lies at (1.5 x, 1.5 z); heights fall from 5 at the
    // centre to 0 at the radius, give or take 0.25.
    struct Case {
        int x, z;
        float height;
    };
    const Case cases[] = {
        {10, 10, 5.0F}, // on the centre
        {11, 10, 3.5F}, // 1.5 away
        {10, 12, 2.0F}, // 3 away
        {12, 11, 5.0F * (1.0F - std::sqrt(11.25F) / 5.0F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        // The tolerance is the random part of the height. Cell (12, 11) is 3 and 1.5 units off, so
        // sqrt(11.25) = 3.354 away and about 1.65 high.
        EXPECT_NEAR(CellCorner(ground, c.x, c.z, 0).y, c.height, 0.25F + 1e-5F);
    }
    // At or beyond the radius the ground is flat.
    EXPECT_EQ(CellCorner(ground, 10, 14, 0).y, 0.0F); // 6 away
    EXPECT_EQ(CellCorner(ground, 0, 0, 0).y, 0.0F);

    // Two hills on one spot stack.
    ground.center.push_back(ground.center.front());
    // Building again starts from flat ground. If heights were kept, the result would be near 15
    // instead of 10, and the tolerance doubles because each hill adds its own random part.
    ground.MakeGround(random);
    EXPECT_NEAR(CellCorner(ground, 10, 10, 0).y, 10.0F, 0.5F);
}

TEST(GroundTest, NeighbouringCellsMeetWithoutCracks)
{
    Ground ground;
    platform::Random random(8);
    ground.MakeGround(random);
    for (int z = 0; z + 1 < ground.size.y; ++z) {
        for (int x = 0; x + 1 < ground.size.x; ++x) {
            // Compared exactly, because all copies of a grid point must use one height. Drawing
            // the random part per cell would open gaps.
            ASSERT_EQ(CellCorner(ground, x, z, 1), CellCorner(ground, x + 1, z, 0));
            ASSERT_EQ(CellCorner(ground, x, z, 2), CellCorner(ground, x, z + 1, 0));
            ASSERT_EQ(CellCorner(ground, x, z, 3), CellCorner(ground, x + 1, z + 1, 0));
        }
    }
}

TEST(GroundTest, TheSeedRepeatsTheHillsAndEachBuildDrawsAfresh)
{
    Ground ground;
    platform::Random first(21);
    platform::Random second(21);
    // A copy, so that the rebuild of the same ground below cannot change it. That rebuild goes on
    // with the used generator and so gets other heights.
    const std::vector<glm::vec3> built = ground.MakeGround(first).vertices;
    EXPECT_EQ(Ground().MakeGround(second).vertices, built);
    EXPECT_NE(ground.MakeGround(first).vertices, built);
}

TEST(GroundTest, TheAuthoredHillsStandClearOfTheMap)
{
    Ground ground;
    platform::Random random(1);
    ground.MakeGround(random);
    float highest = 0.0F;
    for (const glm::vec3& vertex : ground.Mesh().vertices) {
        const glm::vec3 world = vertex + ground.Origin();
        highest = std::max(highest, vertex.y);
        // The map is the diamond |x| + |z| <= 16; keep a cell's margin round it.
        if (std::abs(world.x) + std::abs(world.z) <= 16.0F + 2.0F * ground.gridSize) {
            ASSERT_EQ(vertex.y, 0.0F) << world.x << ", " << world.z;
        }
    }
    // Without this, ground with no hills at all would pass the check above.
    EXPECT_GT(highest, 4.0F);
    EXPECT_LT(ground.Origin().y, 0.0F);
}

} // namespace
} // namespace drovenne
