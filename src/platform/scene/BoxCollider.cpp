/*
 * Tests rays against a box that moves with its scene object. The constructor registers the
 * collider with its world and the destructor takes it out again. Raycast does not check IsHittable
 * itself; ColliderWorld asks that first.
 */
#include "platform/scene/BoxCollider.h"

#include "platform/scene/ColliderWorld.h"
#include "platform/scene/SceneObject.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

BoxCollider::BoxCollider(ColliderWorld& world, SceneObject& owner, glm::vec3 boxSize, glm::vec3 boxCenter)
    : size(boxSize), center(boxCenter), world_(&world), owner_(owner)
{
    world.Add(*this);
}

BoxCollider::~BoxCollider()
{
    // The world clears this pointer if it is destroyed first.
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

bool BoxCollider::IsHittable() const { return enabled && owner_.IsActiveInHierarchy(); }

std::optional<float> BoxCollider::Raycast(const Ray& ray) const
{
    // In the box's own frame the test is a plain slab test; an affine map
    // keeps the ray parameter, so t stays a world distance.
    const glm::mat4 toLocal = glm::inverse(owner_.WorldMatrix());
    // The origin is a point (w = 1) and the direction is not (w = 0), so translation moves only
    // the origin.
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0F)) - center;
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0F));
    const glm::vec3 half = glm::abs(size) * 0.5F;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces misses if it starts outside them; otherwise the
        // axis sets no limit.
        if (std::abs(direction[axis]) < std::numeric_limits<float>::epsilon()) {
            if (std::abs(origin[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float entry = (-half[axis] - origin[axis]) / direction[axis];
        float leave = (half[axis] - origin[axis]) / direction[axis];
        if (entry > leave) {
            std::swap(entry, leave);
        }
        enter = std::max(enter, entry);
        exit = std::min(exit, leave);
    }
    // With half 1 and direction +1, an origin at -5 gives 4 to 6 and returns 4; one at 5 gives -6
    // to -4, behind the ray, and misses.
    if (exit < std::max(enter, 0.0F)) {
        return std::nullopt;
    }
    return std::max(enter, 0.0F);
}

} // namespace platform
