#pragma once

#include "platform/scene/SceneObject.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

// A flat picture standing in the world (map icons and markers), sized in
// world units on its local x-y plane.
class Sprite : public SceneObject {
public:
    using SceneObject::SceneObject;

    glm::vec2 size{1.0F};
    glm::vec4 colour{1.0F};
};

} // namespace platform
