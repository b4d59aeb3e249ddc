/*
 * Keeps unowned pointers to the colliders of a scene and finds the nearest one a ray hits, by a
 * linear pass over them all. Colliders add and remove themselves.
 */
#include "platform/scene/ColliderWorld.h"

#include "platform/scene/BoxCollider.h"

#include <algorithm>

namespace platform {

ColliderWorld::~ColliderWorld()
{
    // Colliders that outlive the world must not call Remove on it from their destructors.
    for (BoxCollider* collider : colliders_) {
        collider->world_ = nullptr;
    }
}

std::optional<RaycastHit> ColliderWorld::Raycast(const Ray& ray, float maxDistance) const
{
    std::optional<RaycastHit> nearest;
    for (const BoxCollider* collider : colliders_) {
        if (!collider->IsHittable()) {
            continue;
        }
        const std::optional<float> distance = collider->Raycast(ray);
        if (!distance || *distance > maxDistance || (nearest && *distance >= nearest->distance)) {
            continue;
        }
        nearest = RaycastHit{collider, &collider->Owner(), *distance, ray.PointAt(*distance)};
    }
    return nearest;
}

void ColliderWorld::Add(BoxCollider& collider) { colliders_.push_back(&collider); }

void ColliderWorld::Remove(BoxCollider& collider)
{
    // Keeps the others in joining order, which decides ties in Raycast.
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
}

} // namespace platform
