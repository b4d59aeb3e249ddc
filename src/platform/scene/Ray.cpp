/*
 * Intersects rays with planes and converts between viewport points and world space. Both
 * conversions take the same view-projection matrix, one using its inverse, so they undo each other
 * up to depth.
 */
#include "platform/scene/Ray.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <limits>

namespace platform {

std::optional<float> Plane::Raycast(const Ray& ray) const
{
    const float facing = glm::dot(normal, ray.direction);
    if (std::abs(facing) < std::numeric_limits<float>::epsilon()) {
        return std::nullopt;
    }
    // Putting origin + t * direction into the plane equation gives this t: normal (0, 1, 0),
    // distance 0, origin y 10 and direction y -0.5 give -10 / -0.5 = 20.
    const float t = (distance - glm::dot(normal, ray.origin)) / facing;
    if (t < 0.0F) {
        return std::nullopt;
    }
    return t;
}

Ray ViewportPointToRay(const glm::mat4& viewProjection, glm::vec2 viewport)
{
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec2 ndc = viewport * 2.0F - 1.0F;
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0F, 1.0F);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0F, 1.0F);
    // Under perspective the inverse leaves w other than 1, so both points are divided before they
    // are subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec2 WorldToViewportPoint(const glm::mat4& viewProjection, glm::vec3 world)
{
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0F);
    return (glm::vec2(clip) / clip.w + 1.0F) * 0.5F;
}

} // namespace platform
