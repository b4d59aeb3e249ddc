#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

// The orthographic map camera. The world frame is left-handed (x right, y up,
// z away from a camera with no yaw). The default view looks down at 35° with
// a yaw of 225°, towards -x and -z, so the edges of the map's diamond run
// along the screen axes.
struct OrthoCamera {
    glm::vec3 target{0.0F}; // ground point at the centre of the view
    float size = 5.0F; // half the view height, in world units
    float pitchDegrees = 35.0F;
    float yawDegrees = 225.0F;
    float distance = 60.0F; // from the target back to the eye
    float nearPlane = 0.1F;
    float farPlane = 200.0F;

    glm::vec3 Forward() const; // unit view direction
    glm::vec3 Eye() const;
    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
    glm::mat4 ViewProjection(float aspect) const { return Projection(aspect) * View(); }

    friend bool operator==(const OrthoCamera&, const OrthoCamera&) = default;
};

} // namespace platform
