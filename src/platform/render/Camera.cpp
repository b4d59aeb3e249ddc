/*
 * Derives the view direction, eye and matrices of the orthographic camera from its angles, target
 * and size.
 */
#include "platform/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace platform {

glm::vec3 OrthoCamera::Forward() const
{
    const float pitch = glm::radians(pitchDegrees);
    const float yaw = glm::radians(yawDegrees);
    // The default 35° pitch and 225° yaw give about (-0.58, -0.57, -0.58).
    return {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
}

glm::vec3 OrthoCamera::Eye() const { return target - Forward() * distance; }

glm::mat4 OrthoCamera::View() const { return glm::lookAtLH(Eye(), target, glm::vec3(0.0F, 1.0F, 0.0F)); }

glm::mat4 OrthoCamera::Projection(float aspect) const
{
    // Size 5 at aspect 1.6 shows 16 by 10 units.
    const float halfWidth = size * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -size, size, nearPlane, farPlane);
}

} // namespace platform
