/*
 * Checks the geometry that ProceduralMeshUtil builds along a path of points with headings. The
 * path is first reduced to a list of sections: one at each end, none for points on a straight run,
 * and an arc of several at each corner. The movement path has one position per section, the open
 * ribbon two vertices and the covered tube eight. The tests rely on this shared list when they use
 * the index of a path position to find the matching vertices.
 */
#include "map/features/ProceduralMeshUtil.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace drovenne {
namespace {

// Coordinates here are at most a few units, so this leaves room for float rounding only.
constexpr float tolerance = 1e-5F;

// Path points the way wires, rivers and tracks make them: each point faces
// the next; the last keeps the direction of the step that reached it.
std::vector<ProceduralPathData> PathThrough(const std::vector<glm::vec3>& positions)
{
    std::vector<ProceduralPathData> points;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        int angle = 0;
        if (i + 1 < positions.size()) {
            angle = ProceduralMeshUtil::GetAngle(positions[i], positions[i + 1]);
        } else if (i > 0) {
            // GetAngle needs two points, so the last one looks back. A lone point has neither
            // neighbour and keeps 0.
            angle = ProceduralMeshUtil::GetAngle(positions[i - 1], positions[i]);
        }
        points.emplace_back(positions[i], angle);
    }
    return points;
}

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void ExpectNear(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Only the signs of the x and z differences count, not their sizes. A step of (-1, -5) is closer
// to straight along -z but still gives -135, and (7, -0.5) gives -45. A path must therefore move
// in clean eighths of a turn for the angle to be its true direction.
TEST(ProceduralMeshUtil, GetAngleQuantisesByQuadrant)
{
    struct Case {
        glm::vec3 next;
        int angle;
    };
    const std::vector<Case> cases = {
        {{1, 0, 1}, 45}, {{-2, 0, 0}, 180}, {{0, 0, -3}, -90}, {{-1, 0, -5}, -135}, {{3, 0, 0}, 0}, {{0, 0, 0.25F}, 90},
        {{-0.25F, 0, 4}, 135}, {{7, 0, -0.5F}, -45}, {{0, 5, 0}, 0}, // height alone is no direction
        {{0, 0, 0}, 0}, // no step at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(ProceduralMeshUtil::GetAngle({0, 0, 0}, c.next), c.angle);
    }
    // The angle comes from the difference between the points: -0.25 in x and +0.25 in z.
    EXPECT_EQ(ProceduralMeshUtil::GetAngle({1, 0, 1}, {0.75F, 0, 1.25F}), 135);
}

// Every mesh and the movement path share one list of sections; the counts of
// each follow from how many sections a path gives.
TEST(ProceduralMeshUtil, SectionCountsForStraightDiagonalAndCorneredPaths)
{
    struct Case {
        std::string name;
        std::vector<ProceduralPathData> points;
        std::size_t sections;
    };
    // A corner is a point whose heading differs from that of the point before it. A 45 degree
    // corner adds 5 sections, while 90 and 135 degrees add 9 each. The turn into and out of a
    // diagonal therefore gives 1 + 5 + 5 + 1 = 12, with the point in the middle of the diagonal
    // dropped. Headings of 0 and 360 count as equal.
    const std::vector<Case> cases = {
        {"empty", {}, 0},
        {"single point", {ProceduralPathData({1, 0, 1}, 90)}, 1},
        {"two points", PathThrough({{0, 0, 0}, {0.25F, 0, 0}}), 2},
        {"straight run", PathThrough({{0, 0, 0}, {0.25F, 0, 0}, {0.5F, 0, 0}, {0.75F, 0, 0}, {1, 0, 0}}), 2},
        {"diagonal run", PathThrough({{0, 0, 0}, {0.25F, 0, 0.25F}, {0.5F, 0, 0.5F}, {0.75F, 0, 0.75F}}), 2},
        {"90 degree turn", PathThrough({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}), 1 + 9 + 1},
        {"45 degree turn", PathThrough({{0, 0, 0}, {1, 0, 0}, {2, 0, 1}}), 1 + 5 + 1},
        {"135 degree turn", PathThrough({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}), 1 + 9 + 1},
        {"turn then diagonal then turn",
            PathThrough({{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {3, 0, 3}, {3, 0, 4}}), 1 + 5 + 5 + 1},
        {"zigzag", PathThrough({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 2}}), 1 + 9 + 9 + 9 + 1},
        {"same direction written two ways",
            {ProceduralPathData({0, 0, 0}, 0), ProceduralPathData({1, 0, 0}, 360), ProceduralPathData({2, 0, 0}, 0)},
            2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Segments are the gaps between sections. The empty path is handled apart because 0 - 1
        // would wrap round in an unsigned type.
        const std::size_t segments = c.sections > 0 ? c.sections - 1 : 0;
        EXPECT_EQ(ProceduralMeshUtil::GetMovementPathPositions(c.points).size(), c.sections);

        const platform::MeshData open = ProceduralMeshUtil::GetOpenPathMesh(c.points, 0.1F, 0);
        // For the 90 degree turn, 11 sections and 10 segments give a ribbon of 22 vertices and 20
        // triangles. The tube has 88 vertices and 60 triangles, or 80 with a bottom, since each
        // segment has two triangles for each of its three or four faces.
        EXPECT_EQ(open.vertices.size(), 2 * c.sections);
        EXPECT_EQ(open.TriangleCount(), 2 * segments);

        const platform::MeshData tube = ProceduralMeshUtil::GetCoveredPathMesh(c.points, 0.1F, 1, false, 0);
        EXPECT_EQ(tube.vertices.size(), 8 * c.sections);
        EXPECT_EQ(tube.TriangleCount(), 6 * segments);
        EXPECT_EQ(ProceduralMeshUtil::GetCoveredPathMesh(c.points, 0.1F, 1, true, 0).TriangleCount(), 8 * segments);

        for (const platform::MeshData* mesh : {&open, &tube}) {
            EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
            for (std::uint32_t index : mesh->triangles) {
                EXPECT_LT(index, mesh->vertices.size());
            }
        }
    }
}

TEST(ProceduralMeshUtil, TriangleListsNeverReachPastTheVertices)
{
    // Counts that do not fill a whole section are tried too, since the triangle builders take any
    // number of vertices.
    for (std::size_t vertices = 0; vertices < 40; ++vertices) {
        SCOPED_TRACE(vertices);
        for (bool isBottomCovered : {false, true}) {
            const std::vector<std::uint32_t> covered =
                ProceduralMeshUtil::SetCoveredTriangles(vertices, isBottomCovered);
            // One segment needs two full rings of 8. With 39 vertices, (39 - 8) / 8 gives 3
            // segments, and the 7 vertices left over are ignored. Below 16 the result must be
            // empty, and the check also keeps the unsigned subtraction from wrapping.
            const std::size_t segments = vertices >= 16 ? (vertices - 8) / 8 : 0;
            EXPECT_EQ(covered.size(), segments * (isBottomCovered ? 24 : 18));
            for (std::uint32_t index : covered) {
                EXPECT_LT(index, vertices);
            }
        }
        const std::vector<std::uint32_t> open = ProceduralMeshUtil::SetOpenTriangles(vertices);
        // The ribbon follows the same rule with pairs: 5 vertices give one segment of 6 indices
        // and leave the fifth unused.
        EXPECT_EQ(open.size(), vertices >= 4 ? (vertices - 2) / 2 * 6 : 0);
        for (std::uint32_t index : open) {
            EXPECT_LT(index, vertices);
        }
    }
}

TEST(ProceduralMeshUtil, CornerArcRunsBetweenSegmentMidpointsAroundItsCentre)
{
    const std::vector<ProceduralPathData> points = {
        ProceduralPathData({0, 0, 0}, 0), ProceduralPathData({1, 0, 0}, 90), ProceduralPathData({1, 0, 1}, 90)};
    // The corner at (1, 0, 0) is itself not on the path. It is replaced by 9 arc points, from the
    // middle of the segment before it to the middle of the one after, which with the two ends
    // makes 11.
    const std::vector<glm::vec3> path = ProceduralMeshUtil::GetMovementPathPositions(points);
    ASSERT_EQ(path.size(), 11u);
    ExpectNear(path.front(), {0, 0, 0});
    ExpectNear(path.back(), {1, 0, 1});
    ExpectNear(path[1], {0.5F, 0, 0});
    ExpectNear(path[9], {1, 0, 0.5F});

    const glm::vec3 centre{0.5F, 0, 0.5F};
    for (std::size_t g = 1; g <= 9; ++g) {
        SCOPED_TRACE(g);
        EXPECT_NEAR(glm::length(path[g] - centre), 0.5F, tolerance);
        EXPECT_NEAR(path[g].y, 0.0F, tolerance);
        // Evenly spaced along the quarter circle, in order.
        const float bearing = glm::degrees(std::atan2(path[g].x - centre.x, path[g].z - centre.z));
        const float expected = 180.0F - 90.0F * static_cast<float>(g - 1) / 8.0F;
        // atan2 may return -180 instead of 180 at the first point. The remainder brings the
        // difference back to near 0 in that case.
        EXPECT_NEAR(std::remainder(bearing - expected, 360.0F), 0.0F, 1e-3F);
    }
}

TEST(ProceduralMeshUtil, CornerCentreLiesInsideTheTurnBothWays)
{
    // The same corner turned left and turned right: the arc bulges towards the
    // corner point, never away from it.
    for (float side : {1.0F, -1.0F}) {
        SCOPED_TRACE(side);
        const std::vector<glm::vec3> path =
            ProceduralMeshUtil::GetMovementPathPositions(PathThrough({{0, 0, 0}, {1, 0, 0}, {1, 0, side}}));
        ASSERT_EQ(path.size(), 11u);
        const glm::vec3 corner{1, 0, 0};
        // The chord joins the two ends of the arc. Its middle is 0.354 from the corner, while the
        // middle of the arc is only 0.207 away. With the centre on the wrong side, the arc would
        // bend past the chord and away from the corner.
        const glm::vec3 chordMiddle{0.75F, 0, 0.25F * side};
        EXPECT_LT(glm::length(path[5] - corner), glm::length(chordMiddle - corner));
        ExpectNear(
            path[5], glm::vec3(0.5F, 0, 0.5F * side) + glm::vec3(std::sqrt(0.125F), 0, -std::sqrt(0.125F) * side));
    }
}

// A ring holds the four corners of a box twice. Vertices 0 and 1 are the lower left and right, 2
// and 3 the upper left and right, and 4 to 7 repeat them in the same order. The copies let the top
// and bottom have normals separate from those of the sides.
TEST(ProceduralMeshUtil, CoveredRingsAreBoxSectionsAcrossTheDirectionOfTravel)
{
    const float thickness = 0.025F;
    const float yScale = 0.25F;
    const float yOffset = -0.02F;
    const std::vector<ProceduralPathData> points = PathThrough({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    const std::vector<glm::vec3> vertices = ProceduralMeshUtil::SetCoveredVertices(points, thickness, yScale, yOffset);
    const std::vector<glm::vec3> path = ProceduralMeshUtil::GetMovementPathPositions(points);
    ASSERT_EQ(vertices.size(), 8 * path.size());

    for (std::size_t s = 0; s < path.size(); ++s) {
        SCOPED_TRACE(s);
        const glm::vec3* ring = &vertices[8 * s];
        for (int corner = 0; corner < 4; ++corner) {
            ExpectNear(ring[corner + 4], ring[corner]);
        }
        ExpectNear((ring[0] + ring[1] + ring[2] + ring[3]) * 0.25F, path[s] + glm::vec3(0, yOffset, 0));
        // thickness is half the width, and yScale shrinks only the height: here the box is 0.05
        // wide and 2 * 0.25 * 0.025 = 0.0125 high.
        ExpectNear(ring[2] - ring[0], {0, 2 * yScale * thickness, 0});
        ExpectNear(ring[3] - ring[1], {0, 2 * yScale * thickness, 0});
        const glm::vec3 across = ring[0] - ring[1];
        EXPECT_NEAR(across.y, 0.0F, tolerance);
        EXPECT_NEAR(glm::length(across), 2 * thickness, tolerance);
    }
    // Left of travel: +z when heading along +x, -x when heading along +z.
    EXPECT_GT(vertices[0].z, vertices[1].z);
    // Ring 10 is the last of the 11, after the turn.
    EXPECT_LT(vertices[8 * 10].x, vertices[8 * 10 + 1].x);
    // Within the arc the ring turns with the path, lying along the radius.
    const glm::vec3 centre{0.5F, 0, 0.5F};
    for (std::size_t s = 1; s <= 9; ++s) {
        SCOPED_TRACE(s);
        const glm::vec3 across = glm::normalize(vertices[8 * s] - vertices[8 * s + 1]);
        const glm::vec3 radial = glm::normalize(path[s] - centre);
        // Left of travel points to the centre in a left turn and away from it in a right turn, so
        // only the line matters and the sign is dropped.
        EXPECT_NEAR(std::fabs(glm::dot(across, radial)), 1.0F, 1e-4F);
    }
}

TEST(ProceduralMeshUtil, OpenRibbonFacesUpAlongItsWholeLength)
{
    // The normals follow from the winding of the triangles, so the paths head in different
    // directions and turn both left and right. A mix-up of the two edges would turn some of the
    // ribbon face down.
    const std::vector<std::vector<glm::vec3>> paths = {
        {{0, 0, 0}, {0.25F, 0, 0}, {0.5F, 0, 0}},
        {{0, 0, 0}, {-0.25F, 0, -0.25F}, {-0.5F, 0, -0.5F}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 2}, {0, 0, 3}, {-1, 0, 3}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}},
    };
    for (std::size_t p = 0; p < paths.size(); ++p) {
        SCOPED_TRACE(p);
        const std::vector<ProceduralPathData> points = PathThrough(paths[p]);
        const platform::MeshData ribbon = ProceduralMeshUtil::GetOpenPathMesh(points, 0.125F, 0.01F);
        for (std::size_t v = 0; v < ribbon.vertices.size(); ++v) {
            ExpectNear(ribbon.normals[v], {0, 1, 0});
            EXPECT_NEAR(ribbon.vertices[v].y, 0.01F, tolerance);
        }
        // Left and right edges stay a ribbon's width apart.
        for (std::size_t v = 0; v + 1 < ribbon.vertices.size(); v += 2) {
            // The second argument, 0.125, is half the width, so the two edges are 0.25 apart, in
            // the arcs as well.
            EXPECT_NEAR(glm::length(ribbon.vertices[v] - ribbon.vertices[v + 1]), 0.25F, tolerance);
        }
    }
}

TEST(ProceduralMeshUtil, CoveredTubeFacesPointOutwards)
{
    struct Case {
        std::string name;
        std::vector<glm::vec3> positions;
        bool isBottomCovered;
    };
    const std::vector<Case> cases = {
        {"straight, no bottom", {{0, 0, 0}, {0.25F, 0, 0}, {0.5F, 0, 0}}, false},
        {"straight, bottom", {{0, 0, 0}, {0, 0, 0.25F}}, true},
        {"diagonal, bottom", {{0, 0, 0}, {-0.25F, 0, 0.25F}, {-0.5F, 0, 0.5F}}, true},
        {"cornered, bottom", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ProceduralPathData> points = PathThrough(c.positions);
        const platform::MeshData tube = ProceduralMeshUtil::GetCoveredPathMesh(points, 0.025F, 1, c.isBottomCovered, 0);
        const std::vector<glm::vec3> path = ProceduralMeshUtil::GetMovementPathPositions(points);
        ASSERT_EQ(tube.normals.size(), 8 * path.size());
        for (std::size_t s = 0; s < path.size(); ++s) {
            SCOPED_TRACE(s);
            const glm::vec3* ring = &tube.vertices[8 * s];
            const glm::vec3* normal = &tube.normals[8 * s];
            // Taken from the ring itself, so the check also holds within arcs, where the direction
            // of travel changes from section to section.
            const glm::vec3 left = glm::normalize(ring[0] - ring[1]);
            // Sides: horizontal, pointing away from the centre line (smoothed
            // across the short chords of an arc, so not exactly square to it).
            for (int v : {0, 2}) {
                EXPECT_NEAR(normal[v].y, 0.0F, tolerance);
                // 0.95 allows about 18 degrees, more than the 11.25 between neighbouring sections
                // of a quarter turn.
                EXPECT_GT(glm::dot(normal[v], left), 0.95F);
            }
            for (int v : {1, 3}) {
                EXPECT_NEAR(normal[v].y, 0.0F, tolerance);
                EXPECT_GT(glm::dot(normal[v], -left), 0.95F);
            }
            // The second set of vertices carries the flat faces: 4 and 5 the bottom, 6 and 7 the
            // top.
            ExpectNear(normal[6], {0, 1, 0});
            ExpectNear(normal[7], {0, 1, 0});
            // Without a bottom its vertices belong to no face.
            const glm::vec3 bottom = c.isBottomCovered ? glm::vec3(0, -1, 0) : glm::vec3(0);
            ExpectNear(normal[4], bottom);
            ExpectNear(normal[5], bottom);
        }
    }
}

// Steps of no length have no direction, and a turn straight back has no arc that fits between its
// two sides. Normalising or dividing there could give values that are not numbers, which would
// spread to the whole mesh. Whatever happens in between, the path must still begin and end on the
// given points.
TEST(ProceduralMeshUtil, DegenerateInputsGiveFiniteGeometry)
{
    struct Case {
        std::string name;
        std::vector<ProceduralPathData> points;
    };
    const glm::vec3 p{0.5F, 0, 0.5F};
    const std::vector<Case> cases = {
        {"single point", {ProceduralPathData(p, 45)}},
        {"repeated point", PathThrough({p, p, p, p})},
        {"repeated point with turns",
            {ProceduralPathData(p, 0), ProceduralPathData(p, 90), ProceduralPathData(p, 180),
                ProceduralPathData(p, -45)}},
        {"stop in the middle of a run", PathThrough({{0, 0, 0}, {0.25F, 0, 0}, {0.25F, 0, 0}, {0.5F, 0, 0}})},
        {"corner on a repeated point",
            {ProceduralPathData({0, 0, 0}, 0), ProceduralPathData({0, 0, 0}, 90), ProceduralPathData({0, 0, 1}, 90)}},
        {"turning straight back", PathThrough({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}})},
        {"turning back onto itself",
            {ProceduralPathData({0, 0, 0}, 0), ProceduralPathData({1, 0, 0}, 180), ProceduralPathData({0, 0, 0}, 180)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<glm::vec3> path = ProceduralMeshUtil::GetMovementPathPositions(c.points);
        ASSERT_FALSE(path.empty());
        ExpectNear(path.front(), c.points.front().Position());
        ExpectNear(path.back(), c.points.back().Position());
        for (const glm::vec3& position : path) {
            EXPECT_TRUE(IsFinite(position));
        }
        for (const platform::MeshData& mesh : {ProceduralMeshUtil::GetCoveredPathMesh(c.points, 0.025F, 1, true, 0),
                 ProceduralMeshUtil::GetOpenPathMesh(c.points, 0.125F, 0)}) {
            for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
                EXPECT_TRUE(IsFinite(mesh.vertices[v]));
                EXPECT_TRUE(IsFinite(mesh.normals[v]));
            }
        }
    }

    // One section gives a full ring of vertices, but with no second ring there is nothing to join
    // it to.
    const platform::MeshData single = ProceduralMeshUtil::GetCoveredPathMesh(cases[0].points, 0.025F, 1, true, 0);
    EXPECT_EQ(single.vertices.size(), 8u);
    EXPECT_EQ(single.TriangleCount(), 0u);
}

TEST(ProceduralMeshUtil, RailBedAndSleepersCombineIntoOnePlacedMesh)
{
    const float trackRadius = 0.1F;
    const std::vector<ProceduralPathData> points = PathThrough({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    const platform::MeshData bed =
        ProceduralMeshUtil::GetCoveredPathMesh(points, trackRadius, 0.25F, false, -0.25F * trackRadius - 0.01F);
    const platform::MeshData sleepers = ProceduralMeshUtil::GetOpenPathMesh(points, 0.6F * trackRadius, 0);
    const glm::mat4 placement = glm::translate(glm::mat4(1.0F), glm::vec3(2, 0, -3));
    const std::vector<platform::MeshCombineEntry> entries = {
        {&bed, placement}, {nullptr, placement}, {&sleepers, placement}};

    const platform::MeshData track = platform::CombineMeshes(entries);
    ASSERT_EQ(track.vertices.size(), bed.vertices.size() + sleepers.vertices.size());
    ASSERT_EQ(track.TriangleCount(), bed.TriangleCount() + sleepers.TriangleCount());
    EXPECT_TRUE(track.uv.empty());
    ExpectNear(track.vertices[0], bed.vertices[0] + glm::vec3(2, 0, -3));
    ExpectNear(track.vertices.back(), sleepers.vertices.back() + glm::vec3(2, 0, -3));
    const auto firstSleeper = static_cast<std::uint32_t>(bed.vertices.size());
    // The bed has 11 sections, so 88 vertices and 60 triangles. The sleepers' first index is at
    // position 180 and must be raised by 88, or their triangles would use vertices of the bed.
    EXPECT_EQ(track.triangles[3 * bed.TriangleCount()], firstSleeper + sleepers.triangles[0]);
    for (std::size_t v = 0; v < sleepers.vertices.size(); ++v) {
        // The placement only moves the mesh, so the sleepers' normals must still point straight
        // up.
        ExpectNear(track.normals[firstSleeper + v], {0, 1, 0});
    }
}

} // namespace
} // namespace drovenne
