#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace drovenne {

// The map camera together with the screen it draws on, so that screen
// points and map points can be turned into each other. Screen points are
// pixels with the origin at the bottom left and y up.
struct GameCamera {
    platform::OrthoCamera ortho;
    glm::vec2 screenSize{886.0F, 1920.0F};

    float Aspect() const { return screenSize.y > 0.0F ? screenSize.x / screenSize.y : 1.0F; }
    glm::mat4 ViewProjection() const { return ortho.ViewProjection(Aspect()); }

    platform::Ray ViewportPointToRay(glm::vec2 viewport) const;
    platform::Ray ScreenPointToRay(glm::vec2 screen) const { return ViewportPointToRay(screen / screenSize); }
    // The point of the map plane (y = 0) under a viewport point (0 to 1);
    // none when the ray meets the plane behind the camera or not at all.
    std::optional<glm::vec3> ViewportOnXZPlane(glm::vec2 viewport) const;
    std::optional<glm::vec3> ScreenOnXZPlane(glm::vec2 screen) const { return ViewportOnXZPlane(screen / screenSize); }
    glm::vec2 WorldToScreenPoint(glm::vec3 world) const;

    friend bool operator==(const GameCamera&, const GameCamera&) = default;
};

} // namespace drovenne
