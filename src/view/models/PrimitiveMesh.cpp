#include "view/models/PrimitiveMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace drovenne {
namespace {

using Polygon = std::vector<glm::vec3>;

// Adds one flat convex face. Its normal is the side facing away from
// `inside`, a point inside the solid, so the caller may list the corners in
// either order. Corners repeated one after another (a cone's tip, a sphere's
// pole) are dropped, and a face of no area is left out.
void AddFace(platform::MeshData& mesh, Polygon corners, glm::vec3 inside)
{
    corners.erase(std::unique(corners.begin(), corners.end(),
                      [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-6F; }),
        corners.end());
    while (corners.size() > 1 && glm::length(corners.front() - corners.back()) < 1e-6F) {
        corners.pop_back();
    }
    if (corners.size() < 3) {
        return;
    }
    // Newell's method: the right-hand normal of the corners in their order,
    // sound for any corner count.
    glm::vec3 newell(0.0F);
    glm::vec3 centre(0.0F);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3 a = corners[i];
        const glm::vec3 b = corners[(i + 1) % corners.size()];
        newell += glm::cross(a, b);
        centre += a;
    }
    centre /= static_cast<float>(corners.size());
    if (glm::length(newell) < 1e-9F) {
        return;
    }
    glm::vec3 normal = glm::normalize(newell);
    // The world frame is left-handed: seen from the side it faces, a front
    // face's right-hand cross product points into the solid.
    if (glm::dot(normal, centre - inside) >= 0.0F) {
        std::reverse(corners.begin(), corners.end());
    } else {
        normal = -normal;
    }
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& corner : corners) {
        mesh.vertices.push_back(corner);
        mesh.normals.push_back(normal);
    }
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        mesh.triangles.insert(mesh.triangles.end(), {first, first + i, first + i + 1});
    }
}

// A convex cross-section swept along `depth`: the two caps and a side face per edge.
void AddPrism(platform::MeshData& mesh, const Polygon& section, glm::vec3 depth)
{
    glm::vec3 inside(0.0F);
    for (const glm::vec3& p : section) {
        inside += p;
    }
    inside = inside / static_cast<float>(section.size()) + depth * 0.5F;
    Polygon far;
    for (const glm::vec3& p : section) {
        far.push_back(p + depth);
    }
    AddFace(mesh, section, inside);
    AddFace(mesh, far, inside);
    for (std::size_t i = 0; i < section.size(); ++i) {
        const std::size_t j = (i + 1) % section.size();
        AddFace(mesh, {section[i], section[j], far[j], far[i]}, inside);
    }
}

// Two horizontal outlines joined by side faces: boxes, frustums, cylinders, cones.
void AddLoft(platform::MeshData& mesh, const Polygon& bottom, const Polygon& top, float height)
{
    const glm::vec3 inside(0.0F, height * 0.25F, 0.0F);
    AddFace(mesh, bottom, inside);
    AddFace(mesh, top, inside);
    for (std::size_t i = 0; i < bottom.size(); ++i) {
        const std::size_t j = (i + 1) % bottom.size();
        AddFace(mesh, {bottom[i], bottom[j], top[j], top[i]}, inside);
    }
}

Polygon Rectangle(float halfX, float halfZ, float y)
{
    return {{-halfX, y, -halfZ}, {halfX, y, -halfZ}, {halfX, y, halfZ}, {-halfX, y, halfZ}};
}

// Half a step round, so four segments make a square with sides along x and z.
Polygon Circle(float radius, float y, int segments)
{
    Polygon circle;
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * (static_cast<float>(i) + 0.5F) / static_cast<float>(segments);
        circle.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
    }
    return circle;
}

// Latitude bands from `fromLatitude` to the top pole of an ellipsoid centred on `centre`.
void AddBands(platform::MeshData& mesh, const Primitive& p, glm::vec3 centre, float verticalRadius, float fromLatitude,
    glm::vec3 inside)
{
    const auto at = [&](int i, int j) {
        const float longitude = glm::two_pi<float>() * (static_cast<float>(i) + 0.5F) / static_cast<float>(p.segments);
        const float latitude =
            fromLatitude + (glm::half_pi<float>() - fromLatitude) * static_cast<float>(j) / static_cast<float>(p.rings);
        return centre +
            glm::vec3(p.radius * std::cos(latitude) * std::cos(longitude), verticalRadius * std::sin(latitude),
                p.radius * std::cos(latitude) * std::sin(longitude));
    };
    for (int j = 0; j < p.rings; ++j) {
        for (int i = 0; i < p.segments; ++i) {
            AddFace(mesh, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, inside);
        }
    }
}

void AddRing(platform::MeshData& mesh, const Primitive& p)
{
    const auto angle = [](int i, int count) {
        return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
    };
    const auto at = [&](int i, int j) {
        const float around = angle(i, p.segments);
        const float tube = angle(j, p.sides) + glm::pi<float>() / static_cast<float>(p.sides);
        const float reach = p.radius + p.thickness * std::cos(tube);
        return glm::vec3(reach * std::cos(around), p.thickness * std::sin(tube), reach * std::sin(around));
    };
    for (int i = 0; i < p.segments; ++i) {
        const float middle = (angle(i, p.segments) + angle(i + 1, p.segments)) * 0.5F;
        const glm::vec3 inside(p.radius * std::cos(middle), 0.0F, p.radius * std::sin(middle));
        for (int j = 0; j < p.sides; ++j) {
            AddFace(mesh, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, inside);
        }
    }
}

// A wall with a round-topped passage along z: two piers and, over the
// passage, one convex piece per step of the curve.
void AddArch(platform::MeshData& mesh, const Primitive& p)
{
    const float halfWidth = p.size.x * 0.5F;
    const float top = p.size.y;
    const float halfOpening = p.opening.x * 0.5F;
    const float springing = p.opening.y - halfOpening;
    const glm::vec3 depth(0.0F, 0.0F, p.size.z);
    const float back = -p.size.z * 0.5F;
    for (const float side : {-1.0F, 1.0F}) {
        AddPrism(mesh,
            {{side * halfWidth, 0, back}, {side * halfOpening, 0, back}, {side * halfOpening, top, back},
                {side * halfWidth, top, back}},
            depth);
    }
    for (int i = 0; i < p.segments; ++i) {
        const auto curve = [&](int k) {
            const float a = glm::pi<float>() * (1.0F - static_cast<float>(k) / static_cast<float>(p.segments));
            return glm::vec3(halfOpening * std::cos(a), springing + halfOpening * std::sin(a), back);
        };
        const glm::vec3 a = curve(i);
        const glm::vec3 b = curve(i + 1);
        AddPrism(mesh, {a, b, {b.x, top, back}, {a.x, top, back}}, depth);
    }
}

} // namespace

std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name)
{
    for (std::size_t i = 0; i < primitiveShapeNames.size(); ++i) {
        if (primitiveShapeNames[i] == name) {
            return static_cast<PrimitiveShape>(i);
        }
    }
    return std::nullopt;
}

platform::MeshData PrimitiveMesh(const Primitive& p)
{
    platform::MeshData mesh;
    const glm::vec3 h = p.size * 0.5F;
    switch (p.shape) {
    case PrimitiveShape::Box:
        AddLoft(mesh, Rectangle(h.x, h.z, 0.0F), Rectangle(h.x, h.z, p.size.y), p.size.y);
        break;
    case PrimitiveShape::Gable: // ridge along x
        AddPrism(mesh, {{-h.x, 0, -h.z}, {-h.x, 0, h.z}, {-h.x, p.size.y, 0}}, {p.size.x, 0, 0});
        break;
    case PrimitiveShape::Wedge: // tall side at -z, sloping down to +z
        AddPrism(mesh, {{-h.x, 0, -h.z}, {-h.x, 0, h.z}, {-h.x, p.size.y, -h.z}}, {p.size.x, 0, 0});
        break;
    case PrimitiveShape::Sawtooth: { // teeth along x, each rising to a steep face at its +x end
        const float step = p.size.x / static_cast<float>(p.teeth);
        for (int i = 0; i < p.teeth; ++i) {
            const float x0 = -h.x + step * static_cast<float>(i);
            AddPrism(mesh, {{x0, 0, -h.z}, {x0 + step, 0, -h.z}, {x0 + step, p.size.y, -h.z}}, {0, 0, p.size.z});
        }
        break;
    }
    case PrimitiveShape::Pyramid:
        AddLoft(mesh, Rectangle(h.x, h.z, 0.0F), Rectangle(h.x * p.top, h.z * p.top, p.size.y), p.size.y);
        break;
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Cone: {
        const float topRadius = p.shape == PrimitiveShape::Cone ? 0.0F : p.topRadius;
        AddLoft(mesh, Circle(p.radius, 0.0F, p.segments), Circle(topRadius, p.height, p.segments), p.height);
        break;
    }
    case PrimitiveShape::Sphere: {
        const glm::vec3 centre(0.0F, p.height * 0.5F, 0.0F);
        AddBands(mesh, p, centre, p.height * 0.5F, -glm::half_pi<float>(), centre);
        break;
    }
    case PrimitiveShape::Dome: {
        const glm::vec3 inside(0.0F, p.height * 0.25F, 0.0F);
        AddBands(mesh, p, glm::vec3(0.0F), p.height, 0.0F, inside);
        AddFace(mesh, Circle(p.radius, 0.0F, p.segments), inside);
        break;
    }
    case PrimitiveShape::Ring:
        AddRing(mesh, p);
        break;
    case PrimitiveShape::Arch:
        AddArch(mesh, p);
        break;
    }
    return mesh;
}

} // namespace drovenne
