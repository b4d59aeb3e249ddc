#include "view/MapCamera.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace drovenne {

platform::OrthoCamera MapCamera::Fit(glm::ivec2 drawable, float hudBand)
{
    const float aspect = drawable.y > 0 ? static_cast<float>(drawable.x) / static_cast<float>(drawable.y) : 1.0F;
    platform::OrthoCamera camera;
    // The diamond's edges run along the screen axes, so the map shows as a
    // rectangle: its half diagonal either side, foreshortened by the pitch up
    // and down, with the plateau's front edge below.
    const float pitch = glm::radians(camera.pitchDegrees);
    const float halfSide = GridStep * MapRadius * 0.70710678F;
    const float top = halfSide * std::sin(pitch);
    const float bottom = -(halfSide * std::sin(pitch) + PlateauDepth * std::cos(pitch));
    constexpr float Margin = 0.03F;
    hudBand = std::clamp(hudBand, 0.0F, 0.5F);
    camera.size = std::max(
        (top - bottom) / (2.0F * (1.0F - 2.0F * Margin - hudBand)), halfSide / (aspect * (1.0F - 2.0F * Margin)));
    // Centre the map in the space below the band by sliding the camera along the ground.
    const float shift = (camera.size * hudBand + 0.5F * (top + bottom)) / std::sin(pitch);
    const glm::vec3 forward = camera.Forward();
    camera.target = glm::normalize(glm::vec3(forward.x, 0.0F, forward.z)) * shift;
    return camera;
}

} // namespace drovenne
