#pragma once

#include "platform/render/Material.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// One directional light and an ambient colour.
struct Lighting {
    glm::vec3 towardsLight{0.0F, 1.0F, 0.0F}; // unit vector from a surface to the light
    glm::vec3 lightColour{0.7F};
    glm::vec3 ambientColour{0.3F};
    float nightAmount = 0.0F; // 0 by day, 1 at night: how much night emission shows

    // Soft light from the upper right of the default map view, balanced so a
    // face looking straight up shows its base colour exactly and the side
    // faces step down from it.
    static Lighting Day();
};

// The colour a flat face with this normal gets; the mesh shaders compute the same.
glm::vec4 ShadeFlat(const Material& material, glm::vec3 normal, const Lighting& lighting);

} // namespace platform
