/*
 * Builds single primitives and checks the shape of the mesh that comes out, without a model file
 * or a library. Shape fills in the measures for any kind of primitive, and each test changes only
 * those it is about. Convex solids are checked for outward normals and for their number of flat
 * faces. Other cases check heights, the ring's extent and the arch's free passage.
 */
#include "view/models/PrimitiveMesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {

using drovenne::Primitive;
using drovenne::PrimitiveShape;

// Sets measures for all shapes at once. The size's y and the height are both 0.3, so the test of
// heights can expect 0.3 of each solid.
Primitive Shape(PrimitiveShape shape)
{
    Primitive p;
    p.shape = shape;
    p.size = {0.4F, 0.3F, 0.2F};
    p.radius = 0.2F;
    p.topRadius = 0.1F;
    p.height = 0.3F;
    p.top = 0.5F;
    return p;
}

// The mean of the vertices, not the centre of the volume. For a convex solid it still lies inside,
// which is all the caller needs. The mesh must not be empty.
glm::vec3 Centroid(const platform::MeshData& mesh)
{
    glm::vec3 sum(0.0F);
    for (const glm::vec3& v : mesh.vertices) {
        sum += v;
    }
    return sum / static_cast<float>(mesh.vertices.size());
}

} // namespace

TEST(PrimitiveMesh, ConvexSolidsFaceAwayFromTheirInside)
{
    const struct {
        PrimitiveShape shape;
        float top; // pyramid top fraction; 0 makes the tip a point
        // With 12 segments and 4 rings, a cylinder has 12 sides and 2 ends, 14; a cone 12 sides
        // and a base, 13; a sphere 12 * 4 = 48; a dome the same and a base, 49. A pyramid loses
        // its top face when the tip is a point, hence 6 and 5.
        std::size_t faces; // flat faces, each with its own vertices
    } cases[] = {{PrimitiveShape::Box, 0.5F, 6}, {PrimitiveShape::Gable, 0.5F, 5}, {PrimitiveShape::Wedge, 0.5F, 5},
        {PrimitiveShape::Pyramid, 0.5F, 6}, {PrimitiveShape::Pyramid, 0.0F, 5}, {PrimitiveShape::Cylinder, 0.5F, 14},
        {PrimitiveShape::Cone, 0.5F, 13}, {PrimitiveShape::Sphere, 0.5F, 48}, {PrimitiveShape::Dome, 0.5F, 49}};
    for (const auto& c : cases) {
        Primitive p = Shape(c.shape);
        p.top = c.top;
        p.segments = 12;
        p.rings = 4;
        const auto mesh = drovenne::PrimitiveMesh(p);
        const glm::vec3 inside = Centroid(mesh);
        // Counts faces by their distinct normals. The triangles of one flat face have to carry
        // exactly equal normals, or the face would count twice.
        std::set<std::tuple<float, float, float>> normals;
        for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
            const glm::vec3 faceCentre = (mesh.vertices[mesh.triangles[i]] + mesh.vertices[mesh.triangles[i + 1]] +
                                             mesh.vertices[mesh.triangles[i + 2]]) /
                3.0F;
            const glm::vec3 normal = mesh.normals[mesh.triangles[i]];
            // Above zero means the normal points away from the inside point.
            EXPECT_GT(glm::dot(normal, faceCentre - inside), 0.0F) << static_cast<int>(c.shape);
            normals.insert(std::make_tuple(normal.x, normal.y, normal.z));
        }
        EXPECT_EQ(normals.size(), c.faces) << static_cast<int>(c.shape) << " top " << c.top;
    }
}

TEST(PrimitiveMesh, SolidsStandOnTheGroundAndRingsAndArchesFitTheirSize)
{
    for (const auto shape : {PrimitiveShape::Box, PrimitiveShape::Sawtooth, PrimitiveShape::Cylinder,
             PrimitiveShape::Sphere, PrimitiveShape::Arch}) {
        Primitive p = Shape(shape);
        p.opening = {0.2F, 0.2F};
        float low = 1.0F;
        float high = -1.0F;
        for (const glm::vec3& v : drovenne::PrimitiveMesh(p).vertices) {
            low = std::min(low, v.y);
            high = std::max(high, v.y);
        }
        EXPECT_NEAR(low, 0.0F, 1e-6F) << static_cast<int>(shape);
        EXPECT_NEAR(high, 0.3F, 1e-6F) << static_cast<int>(shape);
    }
    Primitive ring = Shape(PrimitiveShape::Ring);
    ring.thickness = 0.05F;
    // The radius of 0.2 runs to the middle of the tube and the thickness of 0.05 is the tube's own
    // radius, so the ring spans 0.15 to 0.25 from the axis. It lies centred on height 0 instead of
    // standing on it.
    for (const glm::vec3& v : drovenne::PrimitiveMesh(ring).vertices) {
        const float fromAxis = glm::length(glm::vec2(v.x, v.z));
        EXPECT_LE(std::abs(v.y), 0.05F + 1e-6F);
        EXPECT_LE(fromAxis, 0.25F + 1e-6F);
        EXPECT_GE(fromAxis, 0.15F - 1e-6F);
    }
}

TEST(PrimitiveMesh, AnArchLeavesItsPassageOpen)
{
    Primitive arch = Shape(PrimitiveShape::Arch);
    arch.opening = {0.2F, 0.2F};
    const auto mesh = drovenne::PrimitiveMesh(arch);
    // Nothing lies inside the passage: below the springing line between the piers.
    for (const glm::vec3& v : mesh.vertices) {
        // The opening is 0.2 wide, so 0.1 to each side. The round top takes 0.1 of its 0.2 height,
        // which leaves straight piers up to 0.1. The small margin lets vertices on the piers'
        // faces pass.
        const bool insidePassage = std::abs(v.x) < 0.1F - 1e-5F && v.y < 0.1F - 1e-5F;
        EXPECT_FALSE(insidePassage) << v.x << ", " << v.y;
    }
}
