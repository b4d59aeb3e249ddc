#pragma once

#include "platform/scene/Ray.h"

#include <glm/vec3.hpp>

#include <limits>
#include <optional>
#include <vector>

namespace platform {

class BoxCollider;
class SceneObject;

struct RaycastHit {
    const BoxCollider* collider = nullptr;
    SceneObject* object = nullptr;
    float distance = 0.0F;
    glm::vec3 point{0.0F};
};

// The colliders of one scene, for ray casts. Colliders join and leave by
// their own construction and destruction; a world that goes first lets its
// colliders go.
class ColliderWorld {
public:
    ColliderWorld() = default;
    ~ColliderWorld();
    ColliderWorld(const ColliderWorld&) = delete;
    ColliderWorld& operator=(const ColliderWorld&) = delete;

    // The nearest hittable collider along the ray within maxDistance; of two
    // at the same distance, the one that joined first.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity()) const;

    std::size_t Count() const { return colliders_.size(); }

private:
    friend class BoxCollider;
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);

    std::vector<BoxCollider*> colliders_;
};

} // namespace platform
