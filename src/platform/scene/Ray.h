#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace platform {

// A half-line: the points origin + t * direction for t >= 0. The direction
// is a unit vector, so t is a distance.
struct Ray {
    glm::vec3 origin{0.0F};
    glm::vec3 direction{0.0F, 0.0F, 1.0F};

    glm::vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) == distance; normal is a unit vector.
struct Plane {
    glm::vec3 normal{0.0F, 1.0F, 0.0F};
    float distance = 0.0F;

    // Distance along the ray to the plane; none when the ray runs parallel to
    // it or meets it behind the origin.
    std::optional<float> Raycast(const Ray& ray) const;
};

// The ray through a viewport point (0 to 1 on each axis, origin bottom left)
// from the near plane to the far plane of a camera with this view-projection
// matrix (OpenGL depth range, -1 to 1).
Ray ViewportPointToRay(const glm::mat4& viewProjection, glm::vec2 viewport);

// The viewport point (0 to 1, origin bottom left) a world point projects to.
glm::vec2 WorldToViewportPoint(const glm::mat4& viewProjection, glm::vec3 world);

} // namespace platform
