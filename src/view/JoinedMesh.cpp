/*
 * Appends transformed copies of pieces to one shared mesh and keeps one material per vertex beside
 * it, so the vertex, normal and colour lists stay equally long.
 */
#include "view/JoinedMesh.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace drovenne {

void JoinedMesh::Clear()
{
    mesh_.vertices.clear();
    mesh_.normals.clear();
    mesh_.triangles.clear();
    colours_.clear();
}

void JoinedMesh::Add(
    const platform::MeshData& piece, const glm::mat4& transform, const platform::Material& colour, bool isMapWound)
{
    // Normals turn by the cofactor matrix, as the renderer turns them, so
    // scaled and mirrored pieces stay lit the same once joined.
    const glm::mat3 m(transform);
    const glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    // Mirroring by (-1, 1, 1) has a negative determinant and its cofactors turn a normal (0, 1, 0)
    // into (0, -1, 0); the sign turns it back.
    const float side = glm::dot(m[0], cofactor[0]) < 0.0F ? -1.0F : 1.0F;
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (std::size_t i = 0; i < piece.vertices.size(); ++i) {
        mesh_.vertices.emplace_back(transform * glm::vec4(piece.vertices[i], 1.0F));
        // A vertex without a normal gets a zero one, which the length check below keeps from being
        // divided by zero.
        const glm::vec3 normal = i < piece.normals.size() ? cofactor * piece.normals[i] * side : glm::vec3(0.0F);
        const float length = glm::length(normal);
        mesh_.normals.push_back(length > 0.0F ? normal / length : normal);
        colours_.push_back(colour);
    }
    for (std::size_t i = 0; i + 2 < piece.triangles.size(); i += 3) {
        const std::uint32_t a = first + piece.triangles[i];
        const std::uint32_t b = first + piece.triangles[i + 1];
        const std::uint32_t c = first + piece.triangles[i + 2];
        mesh_.triangles.insert(mesh_.triangles.end(), {a, isMapWound ? c : b, isMapWound ? b : c});
    }
}

} // namespace drovenne
