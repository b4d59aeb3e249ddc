#pragma once

#include "platform/core/Event.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace platform {
class SceneObject;
} // namespace platform

namespace drovenne {

class ICamController;
class IGameActions;
class IInputHandler;
class IMapController;

// The ground point where the pointer at the screen point holds a station:
// above a finger, under the mouse's cursor.
std::optional<glm::vec3> HeldMapPoint(const IInputHandler& input, glm::vec2 screenPoint);

// Turns the pointer's presses, drags, releases and taps into game actions;
// a press with nothing to hold pans the camera instead.
class PointerActions {
public:
    PointerActions(IInputHandler& input, IMapController& map, ICamController& camera, IGameActions& actions);

private:
    void Down(glm::vec2 screenPoint);
    void Drag(glm::vec2 screenPoint);
    void Up();
    void Tap(const platform::SceneObject& collider);

    IInputHandler& input;
    IMapController& map;
    ICamController& camera;
    IGameActions& actions;
    platform::ScopedSubscriptions subscriptions;
};

} // namespace drovenne
