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
    glm::vec3 rotationAxis{0.0f, 0.0f, 1.0f};
    // Degrees per second.
    float minRotationSpeed = -10.0f;
    float maxRotationSpeed = 10.0f;

    void OnEnable(platform::Random& random) { rotSpeed = random.Range(minRotationSpeed, maxRotationSpeed); }
    void Update(platform::SceneObject& target, float deltaTime) const
    {
        target.localRotation = target.localRotation * glm::angleAxis(glm::radians(rotSpeed * deltaTime), rotationAxis);
    }
    float RotSpeed() const { return rotSpeed; }

private:
    float rotSpeed = 0.0f;
};

} // namespace drovenne
