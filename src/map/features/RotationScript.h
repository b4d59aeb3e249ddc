#pragma once

#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace drovenne {

// Spins an object slowly about one of its own axes at a speed drawn afresh
// each time it is enabled, so neighbouring coins do not turn in step.
class RotationScript {
public:
    glm::vec3 rotationAxis{0.0F, 0.0F, 1.0F};
    // Degrees per second.
    float minRotationSpeed = -10.0F;
    float maxRotationSpeed = 10.0F;

    void OnEnable(platform::Random& random) { rotSpeed = random.Range(minRotationSpeed, maxRotationSpeed); }
    void Update(platform::SceneObject& target, float deltaTime) const
    {
        target.localRotation = target.localRotation * glm::angleAxis(glm::radians(rotSpeed * deltaTime), rotationAxis);
    }
    float RotSpeed() const { return rotSpeed; }

private:
    float rotSpeed = 0.0F;
};

} // namespace drovenne
