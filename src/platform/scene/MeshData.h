#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// A triangle mesh as plain data: what generated geometry is built into and
// what a renderer uploads. Triangles are three vertex indices each.
struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv; // empty when the mesh has no texture coordinates
    std::vector<std::uint32_t> triangles;

    std::size_t TriangleCount() const { return triangles.size() / 3; }

    // Each vertex gets the average direction of the faces that use it,
    // weighted by their area, so sliver faces where two sections nearly meet
    // cannot tip it. A vertex that no face of any area uses keeps a zero normal.
    void RecalculateNormals()
    {
        normals.assign(vertices.size(), glm::vec3(0.0F));
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const std::uint32_t a = triangles[i];
            const std::uint32_t b = triangles[i + 1];
            const std::uint32_t c = triangles[i + 2];
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
                continue;
            }
            // The cross product's length is twice the face's area.
            const glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
        for (glm::vec3& normal : normals) {
            const float length = glm::length(normal);
            normal = length > 0.0F ? normal / length : glm::vec3(0.0F);
        }
    }
};

// One mesh placed into a combined mesh by its local-to-world matrix.
struct MeshCombineEntry {
    const MeshData* mesh = nullptr;
    glm::mat4 transform{1.0F};
};

// Joins the meshes into one, each moved by its matrix, as a single set of
// triangles. Normals are recomputed from the joined geometry, so faces meet
// smoothly where the pieces share vertices. Texture coordinates are kept when
// any piece has them; pieces without them get zeros.
inline MeshData CombineMeshes(std::span<const MeshCombineEntry> entries)
{
    MeshData combined;
    bool hasUv = false;
    for (const MeshCombineEntry& entry : entries) {
        hasUv = hasUv || (entry.mesh != nullptr && !entry.mesh->uv.empty());
    }
    for (const MeshCombineEntry& entry : entries) {
        if (entry.mesh == nullptr) {
            continue;
        }
        const MeshData& mesh = *entry.mesh;
        const auto first = static_cast<std::uint32_t>(combined.vertices.size());
        for (const glm::vec3& vertex : mesh.vertices) {
            combined.vertices.emplace_back(entry.transform * glm::vec4(vertex, 1.0F));
        }
        if (hasUv) {
            for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
                combined.uv.push_back(i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0F));
            }
        }
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            for (std::size_t corner = 0; corner < 3; ++corner) {
                combined.triangles.push_back(first + mesh.triangles[i + corner]);
            }
        }
    }
    combined.RecalculateNormals();
    return combined;
}

} // namespace platform
