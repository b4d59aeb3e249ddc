#pragma once

#include "platform/core/Event.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace platform {
class SceneObject;
} // namespace platform

namespace drovenne {

// Pointer input as the game sees it. Screen positions are in pixels with the
// origin at the bottom left and y pointing up.
class IInputHandler {
public:
    virtual ~IInputHandler() = default;

    // A press that reached the map.
    platform::Event<glm::vec2> InputDefaultDownEvent;
    // The pressed pointer moved.
    platform::Event<glm::vec2> InputDefaultEvent;
    // The pointer was released.
    platform::Event<glm::vec2> InputDefaultUpEvent;
    // A tap landed on a tagged collider.
    platform::Event<glm::vec2, const platform::SceneObject&> InputColliderClickEvent;
    // Change of the distance between two fingers since the last frame, in
    // pixels; positive when they spread (zoom in).
    platform::Event<float> PinchEvent;
    // Wheel notches turned, positive away from the player (zoom in), with the
    // pointer's screen position.
    platform::Event<float, glm::vec2> WheelEvent;
    // A drag with a button that only pans: pressed, moved (or held), let go.
    platform::Event<glm::vec2> PanDownEvent;
    platform::Event<glm::vec2> PanEvent;
    platform::Event<> PanUpEvent;

    // Where the pointer is now.
    virtual glm::vec2 PointerPosition() const = 0;
    // How far above the pointer, in pixels, a held station sits: a finger
    // would hide it, the mouse's cursor does not.
    virtual float HeldStationRaise() const = 0;
    // The point of the map plane under a screen position, if the camera sees one.
    virtual std::optional<glm::vec3> GetInputPositionOnXZPlane(glm::vec2 screenPosition) const = 0;
};

} // namespace drovenne
