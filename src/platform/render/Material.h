#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// Flat colour surfaces: a base colour lit by the scene, and a glow that shows
// at night (windows, wires, parcels). Alpha below 1 draws after every opaque
// surface, back to front.
struct Material {
    glm::vec4 baseColour{1.0F};
    glm::vec3 nightEmission{0.0F};

    bool IsTransparent() const { return baseColour.a < 1.0F; }
};

} // namespace platform
