/*
 * Converts between viewport points (0 to 1), pixels and world points. Both directions go through
 * the same ViewProjection, so a round trip agrees only while the camera and screenSize stay
 * unchanged.
 */
#include "input/GameCamera.h"

namespace drovenne {

platform::Ray GameCamera::ViewportPointToRay(glm::vec2 viewport) const
{
    return platform::ViewportPointToRay(ViewProjection(), viewport);
}

std::optional<glm::vec3> GameCamera::ViewportOnXZPlane(glm::vec2 viewport) const
{
    const platform::Plane xzPlane{{0.0F, 1.0F, 0.0F}, 0.0F};
    const platform::Ray ray = ViewportPointToRay(viewport);
    const std::optional<float> distance = xzPlane.Raycast(ray);
    if (!distance) {
        return std::nullopt;
    }
    const glm::vec3 hit = ray.PointAt(*distance);
    // Writes y as exactly 0, so rounding along the ray can't leave the point slightly off the
    // plane.
    return glm::vec3(hit.x, 0.0F, hit.z);
}

glm::vec2 GameCamera::WorldToScreenPoint(glm::vec3 world) const
{
    return platform::WorldToViewportPoint(ViewProjection(), world) * screenSize;
}

} // namespace drovenne
