#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace platform {

struct Vertex {
    glm::vec3 position{0.0F};
    glm::vec3 normal{0.0F, 1.0F, 0.0F};
};

// Triangles in model space. Flat shading comes from the data: every face has
// its own vertices carrying the face normal.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Adds a flat quad with corners a, b, c, d in order around it, facing `normal`.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal);
    // Empty text when the mesh can be drawn, else what is wrong with it.
    const char* Problem() const;
};

// A box centred on the origin, `size` along x, y and z.
MeshData BoxMesh(glm::vec3 size);

// A diamond slab: top face at y = 0 with corners at (±halfDiagonal, 0, 0) and
// (0, 0, ±halfDiagonal), and side faces down to y = -thickness.
MeshData DiamondSlabMesh(float halfDiagonal, float thickness);

} // namespace platform
