#pragma once

#include "platform/scene/Ray.h"

#include <glm/vec3.hpp>

#include <optional>

namespace platform {

class ColliderWorld;
class SceneObject;

// A box in the local frame of a scene object, so it follows the object's
// position, rotation and scale. A ray hit reports the object, whose tag tells
// the game what was tapped. The collider joins the world for its lifetime.
class BoxCollider {
public:
    BoxCollider(
        ColliderWorld& world, SceneObject& owner, glm::vec3 size = glm::vec3(1.0F), glm::vec3 center = glm::vec3(0.0F));
    ~BoxCollider();
    BoxCollider(const BoxCollider&) = delete;
    BoxCollider& operator=(const BoxCollider&) = delete;

    glm::vec3 size; // local units
    glm::vec3 center; // local units
    bool enabled = true;

    SceneObject& Owner() const { return owner_; }
    // Disabled colliders and those of inactive objects are passed through.
    bool IsHittable() const;
    // Distance along the ray to the box's surface; zero when the ray starts
    // inside it.
    std::optional<float> Raycast(const Ray& ray) const;

private:
    friend class ColliderWorld;

    ColliderWorld* world_;
    SceneObject& owner_;
};

} // namespace platform
