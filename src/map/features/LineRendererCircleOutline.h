#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace drovenne {

// The outline of a circle, or of the part of one, as the points a line is
// drawn through: one point every 5 degrees counter-clockwise from the bottom,
// in the object's own x-y plane.
class LineRendererCircleOutline {
public:
    float radius = 10.0F;
    float percentage = 100.0F; // how much of the circle to draw

    std::vector<glm::vec3> MakeCircle(float circlePercentage) const;
};

} // namespace drovenne
