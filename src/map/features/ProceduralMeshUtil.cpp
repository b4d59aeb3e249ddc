/*
 * Turns path points into cross-sections, and cross-sections into triangles. GetPathSections is the
 * shared step: it keeps the two end points, drops points where the direction holds and replaces
 * each corner with an arc. Both meshes and the movement path are read from its result, so they
 * follow the same line. The vertex methods emit a fixed number of vertices per section, eight for
 * the box and two for the ribbon, and the triangle methods depend on that count and order.
 */
#include "map/features/ProceduralMeshUtil.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace drovenne {

namespace {

// A cross-section of the path: the meshes put a ring of vertices here and
// the movement path passes through it.
struct PathSection {
    glm::vec3 position;
    float angle; // degrees; between two compass angles inside a corner
};

constexpr glm::vec3 up{0.0F, 1.0F, 0.0F};

// Signed difference from one angle to another along the shorter way round,
// in (-180, 180].
float DeltaAngle(float current, float target)
{
    float delta = std::fmod(target - current, 360.0F);
    // fmod keeps the sign of its first argument, so a negative remainder is moved up first: from
    // 135 to -135 gives -270, then 90.
    if (delta < 0.0F) {
        delta += 360.0F;
    }
    if (delta > 180.0F) {
        delta -= 360.0F;
    }
    return delta;
}

// The result may leave the ±180 range, as from 135 to -135, which ends at 225; sine and cosine
// take it all the same.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * t; }

// A unit vector in the ground plane, a quarter turn on from the heading: heading 0 runs along +x
// and its left is +z.
glm::vec3 LeftSide(float angle)
{
    const float radians = glm::radians(angle);
    return {-std::sin(radians), 0.0F, std::cos(radians)};
}

glm::vec3 RightSide(float angle) { return -LeftSide(angle); }

glm::vec3 Midpoint(glm::vec3 a, glm::vec3 b) { return (a + b) * 0.5F; }

// Rounds the turn at `corner` into an arc from the middle of the incoming
// segment to the middle of the outgoing one.
void AddCornerSections(glm::vec3 previous, glm::vec3 corner, glm::vec3 next, float previousAngle, float angle,
    std::vector<PathSection>& sections)
{
    const float turn = std::fabs(DeltaAngle(angle, previousAngle));
    // Sharper turns get more sections so the arc stays smooth.
    const int steps = turn > 45.0F ? 8 : 4;

    // The arc starts and ends at segment middles, so arcs at neighbouring corners meet at most in
    // a point and never overlap.
    const glm::vec3 start = Midpoint(previous, corner);
    const glm::vec3 end = Midpoint(corner, next);
    const glm::vec3 middle = Midpoint(start, end);
    const glm::vec3 across = glm::cross(end - start, up);
    const float acrossLength = glm::length(across);
    // When start and end coincide there is no direction across; a zero vector avoids dividing by
    // zero.
    const glm::vec3 perpendicular = acrossLength > 0.0F ? across / acrossLength : glm::vec3(0.0F);
    // Distance from the chord's middle to the arc's centre. With both half segments 1 long and a
    // 90 degree turn, half the chord is 0.707 and tan(45) is 1, so the offset is 0.707 and the
    // radius comes out as 1.
    const float offset = std::tan(glm::radians((180.0F - turn) * 0.5F)) * glm::length(start - middle);

    // The centre lies on the inside of the turn, the side nearer the next point.
    const glm::vec3 plus = middle + perpendicular * offset;
    const glm::vec3 minus = middle - perpendicular * offset;
    const glm::vec3 centre = glm::length(plus - next) < glm::length(minus - next) ? plus : minus;

    const float radius = glm::length(start - centre);
    // Bearings run from +z towards +x, unlike the path angles; that is why x takes the sine and z
    // the cosine below.
    const float startBearing = glm::degrees(std::atan2(start.x - centre.x, start.z - centre.z));
    const float endBearing = glm::degrees(std::atan2(end.x - centre.x, end.z - centre.z));

    // Both ends are included, so a corner adds 9 or 5 sections.
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        const float bearing = glm::radians(LerpAngle(startBearing, endBearing, t));
        sections.push_back({centre + glm::vec3(std::sin(bearing), 0.0F, std::cos(bearing)) * radius,
            LerpAngle(previousAngle, angle, t)});
    }
}

std::vector<PathSection> GetPathSections(std::span<const ProceduralPathData> points)
{
    std::vector<PathSection> sections;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ProceduralPathData& point = points[i];
        // The ends are tested first because the corner code reads the points on both sides. A
        // single point gives one section.
        if (i == 0 || i + 1 == count) {
            sections.push_back({point.Position(), static_cast<float>(point.Angle())});
            continue;
        }
        const ProceduralPathData& previous = points[i - 1];
        // Angles a whole turn apart (0 and 360) point the same way: a straight run.
        if (DeltaAngle(static_cast<float>(point.Angle()), static_cast<float>(previous.Angle())) == 0.0F) {
            // No section is needed here: the quads simply stretch from the section before to the
            // one after.
            continue;
        }
        AddCornerSections(previous.Position(), point.Position(), points[i + 1].Position(),
            static_cast<float>(previous.Angle()), static_cast<float>(point.Angle()), sections);
    }
    return sections;
}

} // namespace

int ProceduralMeshUtil::GetAngle(glm::vec3 currentPos, glm::vec3 nextPos)
{
    // Only the signs of the step matter, so it needs no normalising (which a
    // zero step could not survive).
    const glm::vec3 step = nextPos - currentPos;
    // The comparisons with zero are exact, so a step with even a slight second component counts as
    // diagonal: (3, 0, 1) gives 45. A zero step gives 0.
    if (step.z == 0.0F) {
        return step.x < 0.0F ? 180 : 0;
    }
    if (step.x == 0.0F) {
        return step.z < 0.0F ? -90 : 90;
    }
    if (step.x > 0.0F) {
        return step.z > 0.0F ? 45 : -45;
    }
    return step.z > 0.0F ? 135 : -135;
}

platform::MeshData ProceduralMeshUtil::GetCoveredPathMesh(std::span<const ProceduralPathData> points, float thickness,
    float yScaleMultiplier, bool isBottomCovered, float yOffset)
{
    platform::MeshData mesh;
    mesh.vertices = SetCoveredVertices(points, thickness, yScaleMultiplier, yOffset);
    mesh.triangles = SetCoveredTriangles(mesh.vertices.size(), isBottomCovered);
    mesh.RecalculateNormals();
    return mesh;
}

std::vector<glm::vec3> ProceduralMeshUtil::SetCoveredVertices(
    std::span<const ProceduralPathData> points, float thickness, float yScaleMultiplier, float yOffset)
{
    const glm::vec3 halfHeight{0.0F, yScaleMultiplier, 0.0F};
    const glm::vec3 lift{0.0F, yOffset, 0.0F};
    std::vector<glm::vec3> vertices;
    const std::vector<PathSection> sections = GetPathSections(points);
    vertices.reserve(sections.size() * 8);
    for (const PathSection& section : sections) {
        const glm::vec3 left = LeftSide(section.angle);
        const glm::vec3 right = RightSide(section.angle);
        // Thickness scales the height as well as the width: thickness 0.125 with yScaleMultiplier
        // 0.25 gives a half height of 0.03125.
        const glm::vec3 ring[4] = {
            (left - halfHeight) * thickness,
            (right - halfHeight) * thickness,
            (left + halfHeight) * thickness,
            (right + halfHeight) * thickness,
        };
        for (int copy = 0; copy < 2; ++copy) {
            for (const glm::vec3& corner : ring) {
                vertices.push_back(corner + section.position + lift);
            }
        }
    }
    return vertices;
}

std::vector<std::uint32_t> ProceduralMeshUtil::SetCoveredTriangles(std::size_t totalPoints, bool isBottomCovered)
{
    std::vector<std::uint32_t> triangles;
    // Fewer than two sections make no segment, and the subtraction below would wrap round for an
    // unsigned total under 8.
    if (totalPoints < 16) {
        return triangles;
    }
    // One segment joins each pair of neighbouring sections: 24 vertices are 3 sections and give 2
    // segments.
    const std::size_t segments = (totalPoints - 8) / 8;
    triangles.reserve(segments * (isBottomCovered ? 24 : 18));
    for (std::size_t k = 0; k < segments; ++k) {
        const auto a = static_cast<std::uint32_t>(8 * k);
        const std::uint32_t b = a + 8;
        // Top, on the second ring.
        triangles.insert(triangles.end(), {a + 6, b + 6, b + 7, a + 6, b + 7, a + 7});
        // Right side, on the first ring.
        triangles.insert(triangles.end(), {a + 1, a + 3, b + 1, a + 3, b + 3, b + 1});
        // The bottom uses vertices 4 and 5 of the second ring, which neither the top nor the sides
        // touch.
        if (isBottomCovered) {
            triangles.insert(triangles.end(), {a + 4, a + 5, b + 5, a + 4, b + 5, b + 4});
        }
        // Left side.
        triangles.insert(triangles.end(), {a + 2, a + 0, b + 0, a + 2, b + 0, b + 2});
    }
    return triangles;
}

platform::MeshData ProceduralMeshUtil::GetOpenPathMesh(
    std::span<const ProceduralPathData> points, float thickness, float yOffset)
{
    platform::MeshData mesh;
    mesh.vertices = SetOpenVertices(points, thickness, yOffset);
    mesh.triangles = SetOpenTriangles(mesh.vertices.size());
    mesh.RecalculateNormals();
    return mesh;
}

std::vector<glm::vec3> ProceduralMeshUtil::SetOpenVertices(
    std::span<const ProceduralPathData> points, float thickness, float yOffset)
{
    const glm::vec3 lift{0.0F, yOffset, 0.0F};
    std::vector<glm::vec3> vertices;
    const std::vector<PathSection> sections = GetPathSections(points);
    vertices.reserve(sections.size() * 2);
    for (const PathSection& section : sections) {
        vertices.push_back(LeftSide(section.angle) * thickness + section.position + lift);
        vertices.push_back(RightSide(section.angle) * thickness + section.position + lift);
    }
    return vertices;
}

std::vector<std::uint32_t> ProceduralMeshUtil::SetOpenTriangles(std::size_t totalPoints)
{
    std::vector<std::uint32_t> triangles;
    if (totalPoints < 4) {
        return triangles;
    }
    // Each section after the first adds one quad: 6 vertices give 2 quads and 12 indices.
    const std::size_t quads = (totalPoints - 2) / 2;
    triangles.reserve(quads * 6);
    for (std::size_t q = 0; q < quads; ++q) {
        const auto left = static_cast<std::uint32_t>(2 * q);
        // Even indices are left, odd ones right. In this order the cross product of a triangle's
        // edges points up; swapping two indices would turn the ribbon over.
        triangles.insert(triangles.end(), {left, left + 2, left + 1, left + 1, left + 2, left + 3});
    }
    return triangles;
}

std::vector<glm::vec3> ProceduralMeshUtil::GetMovementPathPositions(
    std::span<const ProceduralPathData> proceduralPathDatas)
{
    std::vector<glm::vec3> positions;
    for (const PathSection& section : GetPathSections(proceduralPathDatas)) {
        positions.push_back(section.position);
    }
    return positions;
}

} // namespace drovenne
