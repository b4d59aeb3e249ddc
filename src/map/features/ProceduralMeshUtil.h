#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "map/features/ProceduralPathData.h"
#include "platform/scene/MeshData.h"

namespace drovenne {

// Builds the meshes of wires, rivers and railways from their path points, and
// the smoothed line that parcels and trains follow along the same points.
// Every corner is rounded into an arc from the middle of the segment before
// it to the middle of the segment after it.
class ProceduralMeshUtil {
public:
    ProceduralMeshUtil() = delete;

    // The direction from one point to the next, quantised by quadrant to one
    // of 0, 45, 90, 135, 180, -135, -90, -45 degrees.
    static int GetAngle(glm::vec3 currentPos, glm::vec3 nextPos);

    // A box-section tube, 2 * thickness wide and 2 * yScaleMultiplier *
    // thickness high, open at both ends.
    static platform::MeshData GetCoveredPathMesh(std::span<const ProceduralPathData> points, float thickness,
        float yScaleMultiplier, bool isBottomCovered, float yOffset);
    // Eight vertices per section: the ring left-bottom, right-bottom, left-top,
    // right-top, then the same ring again so sides and top get their own normals.
    static std::vector<glm::vec3> SetCoveredVertices(
        std::span<const ProceduralPathData> points, float thickness, float yScaleMultiplier, float yOffset);
    static std::vector<std::uint32_t> SetCoveredTriangles(std::size_t totalPoints, bool isBottomCovered);

    // A flat ribbon 2 * thickness wide, facing up.
    static platform::MeshData GetOpenPathMesh(
        std::span<const ProceduralPathData> points, float thickness, float yOffset);
    // Two vertices per section: left, then right.
    static std::vector<glm::vec3> SetOpenVertices(
        std::span<const ProceduralPathData> points, float thickness, float yOffset);
    static std::vector<std::uint32_t> SetOpenTriangles(std::size_t totalPoints);

    // The centre line of the meshes: first and last points as given, each
    // corner as the points of its arc.
    static std::vector<glm::vec3> GetMovementPathPositions(std::span<const ProceduralPathData> proceduralPathDatas);
};

} // namespace drovenne
