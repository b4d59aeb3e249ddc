#pragma once

#include <glm/vec3.hpp>

namespace drovenne {

// One point of a wire, river or track path: where it lies and which of the
// eight compass directions leads on to the next point.
class ProceduralPathData {
public:
    ProceduralPathData(glm::vec3 pointPosition, int pointAngle) : position(pointPosition), angle(pointAngle) { }

    glm::vec3 Position() const { return position; }
    // Degrees in the ground plane from +x towards +z, as GetAngle gives it.
    int Angle() const { return angle; }

private:
    glm::vec3 position;
    int angle;
};

} // namespace drovenne
