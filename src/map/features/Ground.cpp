/*
 * Builds the ground as a mesh of square cells raised by round hills. MakeGround first fixes one
 * height for each grid corner and then gives every cell its own copies of its four corners. The
 * mesh starts at its own zero corner, and Origin gives the offset that centres it.
 */
#include "map/features/Ground.h"

#include "platform/core/Random.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cstddef>
#include <cstdint>

namespace drovenne {
namespace {

constexpr float BelowMap = 0.3F;

} // namespace

const platform::MeshData& Ground::MakeGround(platform::Random& random)
{
    // Corners outnumber cells by one each way: 4 by 3 cells have 5 by 4 corners.
    const int columns = size.x + 1;
    std::vector<float> heights(static_cast<std::size_t>(columns * (size.y + 1)));
    // Heights are drawn once per corner and kept. HeightAt is random, so asking again for each
    // cell would tear neighbouring cells apart. The loop order also fixes which random draw goes
    // to which corner.
    for (int z = 0; z <= size.y; ++z) {
        for (int x = 0; x <= size.x; ++x) {
            heights[static_cast<std::size_t>(x + z * columns)] =
                HeightAt(glm::vec3(gridSize * static_cast<float>(x), 0.0F, gridSize * static_cast<float>(z)), random);
        }
    }
    const auto vertexAt = [&](int x, int z) {
        return glm::vec3(gridSize * static_cast<float>(x), heights[static_cast<std::size_t>(x + z * columns)],
            gridSize * static_cast<float>(z));
    };
    const auto uvAt = [&](int x, int z) {
        return glm::vec2(
            static_cast<float>(x) / static_cast<float>(size.x), static_cast<float>(z) / static_cast<float>(size.y));
    };

    // Every cell keeps four vertices of its own, so each face shades flat.
    mesh = {};
    const auto cellCount = static_cast<std::size_t>(size.x * size.y);
    mesh.vertices.reserve(cellCount * 4);
    mesh.uv.reserve(cellCount * 4);
    mesh.triangles.reserve(cellCount * 6);
    for (int z = 0; z < size.y; ++z) {
        for (int x = 0; x < size.x; ++x) {
            for (const glm::ivec2 corner :
                {glm::ivec2(x, z), glm::ivec2(x + 1, z), glm::ivec2(x, z + 1), glm::ivec2(x + 1, z + 1)}) {
                mesh.vertices.push_back(vertexAt(corner.x, corner.y));
                mesh.uv.push_back(uvAt(corner.x, corner.y));
            }
            // The cell's first vertex, four for each cell before it. Both triangles wind the same
            // way and share the edge from k + 1 to k + 2.
            const auto k = static_cast<std::uint32_t>(4 * (x + z * size.x));
            mesh.triangles.insert(mesh.triangles.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
        }
    }
    mesh.RecalculateNormals();
    return mesh;
}

// Half the size back on x and z, and slightly down. With 10 cells of size 1, x starts at -5.
glm::vec3 Ground::Origin() const
{
    return {-0.5F * gridSize * static_cast<float>(size.x), -BelowMap, -0.5F * gridSize * static_cast<float>(size.y)};
}

// Overlapping hills add up, with one random draw for each hill in reach. Halfway out from a centre
// the peak is half of HillHeight, before the jitter. Beyond every hill the ground is flat at 0.
float Ground::HeightAt(glm::vec3 point, platform::Random& random) const
{
    float height = 0.0F;
    for (const glm::vec3& hill : center) {
        const float distance = glm::distance(point, hill);
        if (distance < radius) {
            const float peak = glm::mix(HillHeight, 0.0F, distance / radius);
            height += random.Range(peak - HeightJitter, peak + HeightJitter);
        }
    }
    return height;
}

} // namespace drovenne
