#include "platform/render/Lighting.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform {

Lighting Lighting::Day()
{
    Lighting day;
    day.towardsLight = glm::normalize(glm::vec3(0.45F, 1.0F, 0.8F));
    day.lightColour = glm::vec3(0.7F);
    day.ambientColour = glm::vec3(1.0F) - day.lightColour * day.towardsLight.y;
    return day;
}

glm::vec4 ShadeFlat(const Material& material, glm::vec3 normal, const Lighting& lighting)
{
    const float diffuse = glm::max(glm::dot(glm::normalize(normal), lighting.towardsLight), 0.0F);
    const glm::vec3 light = lighting.ambientColour + lighting.lightColour * diffuse;
    const glm::vec3 shaded = glm::clamp(glm::vec3(material.baseColour) * light, 0.0F, 1.0F);
    // Emission brightens what is left below white, so a glowing face keeps
    // its shading instead of clamping flat.
    const glm::vec3 glow = glm::clamp(material.nightEmission * lighting.nightAmount, 0.0F, 1.0F);
    return {shaded + (glm::vec3(1.0F) - shaded) * glow, material.baseColour.a};
}

} // namespace platform
