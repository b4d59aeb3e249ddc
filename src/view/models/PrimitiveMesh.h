#pragma once

#include "platform/render/Mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace drovenne {

enum class PrimitiveShape { Box, Gable, Wedge, Sawtooth, Pyramid, Cylinder, Cone, Sphere, Dome, Ring, Arch };

inline constexpr std::array<std::string_view, 11> primitiveShapeNames = {
    "box", "gable", "wedge", "sawtooth", "pyramid", "cylinder", "cone", "sphere", "dome", "ring", "arch"};

std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name);

// One solid in its own frame: standing on y = 0 and centred on the y axis,
// except a ring, which is centred on the origin and lies flat. Which members
// count depends on the shape (see docs/model-format.md).
struct Primitive {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0F}; // box, gable, wedge, sawtooth, pyramid, arch
    float radius = 0.5F; // cylinder, cone, sphere, dome (base); ring (centre line)
    float topRadius = 0.5F; // cylinder
    float height = 1.0F; // cylinder, cone, sphere, dome
    float thickness = 0.1F; // ring: radius of the tube
    float top = 0.0F; // pyramid: size of the top face as a fraction of the base
    glm::vec2 opening{0.5F}; // arch: width and height of the passage
    int segments = 12; // around the y axis; along the arch's curve
    int rings = 4; // sphere and dome: bands from bottom (or rim) to top
    int sides = 4; // ring: faces around the tube
    int teeth = 3; // sawtooth
};

// Flat-shaded: every face has its own vertices carrying its outward normal,
// wound like platform::AddFlatQuad.
platform::MeshData PrimitiveMesh(const Primitive& primitive);

} // namespace drovenne
