/*
 * Turns a percentage into circle points by sweeping 3.6 degrees per percent in steps of five
 * degrees.
 */
#include "map/features/LineRendererCircleOutline.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/Rounding.h"

namespace drovenne {

std::vector<glm::vec3> LineRendererCircleOutline::MakeCircle(float circlePercentage) const
{
    constexpr double degreesPerPoint = 5.0;
    // The swept angle, rounded to whole steps of five degrees.
    const int pointCount = platform::RoundToInt(circlePercentage * 3.6 / degreesPerPoint);
    std::vector<glm::vec3> points;
    // 100 percent gives 72 points, the last 355 degrees on from the first, so the starting point
    // is not repeated; zero or less gives none.
    for (int k = 0; k < pointCount; ++k) {
        const double angle = glm::radians(degreesPerPoint * k - 90.0);
        points.emplace_back(
            static_cast<float>(std::cos(angle)) * radius, static_cast<float>(std::sin(angle)) * radius, 0.0F);
    }
    return points;
}

} // namespace drovenne
