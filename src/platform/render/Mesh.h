#pragma once

#include "platform/scene/MeshData.h"

#include <glm/vec3.hpp>

namespace platform {

// Flat shading comes from the data: every face has its own vertices carrying
// the face normal. These build such meshes for the renderer.

// Adds a flat quad with corners a, b, c, d in order around it, facing `normal`.
void AddFlatQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal);
// Empty text when the mesh can be drawn, else what is wrong with it.
const char* MeshProblem(const MeshData& mesh);

// A box centred on the origin, `size` along x, y and z.
MeshData BoxMesh(glm::vec3 size);

// A diamond slab: top face at y = 0 with corners at (±halfDiagonal, 0, 0) and
// (0, 0, ±halfDiagonal), and side faces down to y = -thickness.
MeshData DiamondSlabMesh(float halfDiagonal, float thickness);

// A flat disc in the xz plane facing up, centred on the origin.
MeshData DiscMesh(float radius, int segments);

} // namespace platform
