#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <utility>

namespace platform {

// The world frame is left-handed (x right, y up, z away), so a face seen
// counter-clockwise from the side its normal points to has a right-hand-rule
// cross product pointing the other way. Quads are rewound to that rule here,
// whatever order their corners come in.
void AddFlatQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal)
{
    if (glm::dot(glm::cross(b - a, c - a), normal) > 0.0F) {
        std::swap(b, d);
    }
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(normal);
    }
    for (std::uint32_t i : {0U, 1U, 2U, 0U, 2U, 3U}) {
        mesh.triangles.push_back(first + i);
    }
}

const char* MeshProblem(const MeshData& mesh)
{
    if (mesh.triangles.empty()) {
        return "mesh has no triangles";
    }
    if (mesh.triangles.size() % 3 != 0) {
        return "mesh index count is not a multiple of 3";
    }
    if (mesh.normals.size() != mesh.vertices.size()) {
        return "mesh has not one normal per vertex";
    }
    for (std::uint32_t i : mesh.triangles) {
        if (i >= mesh.vertices.size()) {
            return "mesh index out of range";
        }
    }
    return "";
}

MeshData BoxMesh(glm::vec3 size)
{
    const glm::vec3 h = size * 0.5F;
    MeshData mesh;
    // +y, -y, +x, -x, +z, -z
    AddFlatQuad(mesh, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
    AddFlatQuad(mesh, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    AddFlatQuad(mesh, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
    AddFlatQuad(mesh, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    AddFlatQuad(mesh, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    AddFlatQuad(mesh, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
    return mesh;
}

MeshData DiamondSlabMesh(float halfDiagonal, float thickness)
{
    const float r = halfDiagonal;
    // Corners in turn: +x, +z, -x, -z.
    const std::array<glm::vec3, 4> top = {
        glm::vec3(r, 0, 0), glm::vec3(0, 0, r), glm::vec3(-r, 0, 0), glm::vec3(0, 0, -r)};
    MeshData mesh;
    AddFlatQuad(mesh, top[3], top[2], top[1], top[0], {0, 1, 0});
    const glm::vec3 down(0.0F, -thickness, 0.0F);
    for (std::size_t i = 0; i < top.size(); ++i) {
        const glm::vec3 a = top[i];
        const glm::vec3 b = top[(i + 1) % top.size()];
        const glm::vec3 normal = glm::normalize(glm::vec3(a.x + b.x, 0.0F, a.z + b.z));
        AddFlatQuad(mesh, a, b, b + down, a + down, normal);
    }
    return mesh;
}

MeshData DiscMesh(float radius, int segments)
{
    MeshData mesh;
    mesh.vertices.emplace_back(0.0F);
    mesh.normals.emplace_back(0.0F, 1.0F, 0.0F);
    for (int i = 0; i < segments; ++i) {
        const float angle = 6.2831853F * static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.emplace_back(radius * std::cos(angle), 0.0F, radius * std::sin(angle));
        mesh.normals.emplace_back(0.0F, 1.0F, 0.0F);
    }
    // Wound like the quads: the right-hand cross product points away from the normal.
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint32_t>(1 + i);
        const auto b = static_cast<std::uint32_t>(1 + (i + 1) % segments);
        mesh.triangles.insert(mesh.triangles.end(), {0U, a, b});
    }
    return mesh;
}

} // namespace platform
