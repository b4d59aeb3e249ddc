#pragma once

#include "platform/scene/MeshData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace platform {
class Random;
} // namespace platform

namespace drovenne {

// The land around the map: a square of flat-shaded cells, raised into hills
// around a few centres. The mesh spans (0, 0) to size × gridSize; Origin()
// puts the square's middle under the map.
class Ground {
public:
    static constexpr float HillHeight = 5.0F;
    // Each vertex's height wanders this far either way, so hills look rough.
    static constexpr float HeightJitter = 0.25F;

    glm::ivec2 size{30, 30};
    float gridSize = 1.5F;
    // In mesh coordinates, clear of the map so that the play area stays flat.
    std::vector<glm::vec3> center{{7.0F, 0.0F, 8.0F}, {11.0F, 0.0F, 3.5F}, {3.5F, 0.0F, 13.0F}, {38.0F, 0.0F, 6.5F},
        {41.5F, 0.0F, 12.0F}, {8.0F, 0.0F, 38.0F}, {37.0F, 0.0F, 39.0F}, {41.5F, 0.0F, 32.0F}};
    float radius = 5.0F;

    // Builds the mesh with heights drawn anew from `random`.
    const platform::MeshData& MakeGround(platform::Random& random);
    const platform::MeshData& Mesh() const { return mesh; }
    // Where the mesh's (0, 0) lies in the world: a little below the map's
    // own ground, so its flat part never shows through it.
    glm::vec3 Origin() const;

private:
    float HeightAt(glm::vec3 point, platform::Random& random) const;

    platform::MeshData mesh;
};

} // namespace drovenne
