#pragma once

#include "platform/core/Event.h"

#include <glm/vec2.hpp>

namespace drovenne {

// Pointer input as the gameplay controller sees it.
class IInputHandler {
public:
    virtual ~IInputHandler() = default;

    // A press that reached the map (screen position in pixels).
    platform::Event<glm::vec2> InputDefaultDownEvent;
};

} // namespace drovenne
