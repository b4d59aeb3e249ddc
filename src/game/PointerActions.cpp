/*
 * Routes the input handler's pointer events. What a press means depends on the map's current
 * station: without one the camera gets the screen point, with one the point is projected to the
 * ground and submitted as an action. Drags and releases are submitted only while they concern a
 * station, and taps arrive as colliders.
 */
#include "game/PointerActions.h"

#include "game/NetworkView.h"
#include "game/actions/ActionOffers.h"
#include "input/ICamController.h"
#include "map/IInputHandler.h"
#include "map/IMapController.h"

namespace drovenne {

std::optional<glm::vec3> HeldMapPoint(const IInputHandler& input, glm::vec2 screenPoint)
{
    // The raise is added in screen pixels before projecting. An empty result makes the callers
    // submit nothing.
    return input.GetInputPositionOnXZPlane(screenPoint + glm::vec2(0.0F, input.HeldStationRaise()));
}

PointerActions::PointerActions(IInputHandler& inputHandler, IMapController& mapController,
    ICamController& camController, IGameActions& gameActions)
    : input(inputHandler), map(mapController), camera(camController), actions(gameActions)
{
    subscriptions.Add(input.InputDefaultDownEvent, [this](glm::vec2 p) { Down(p); });
    subscriptions.Add(input.InputDefaultEvent, [this](glm::vec2 p) { Drag(p); });
    subscriptions.Add(input.InputDefaultUpEvent, [this](glm::vec2) { Up(); });
    subscriptions.Add(
        input.InputColliderClickEvent, [this](glm::vec2, const platform::SceneObject& collider) { Tap(collider); });
}

void PointerActions::Down(glm::vec2 screenPoint)
{
    if (map.CurrentStation() == nullptr) {
        camera.InputDefaultDown(screenPoint);
        return;
    }
    if (const std::optional<glm::vec3> at = HeldMapPoint(input, screenPoint)) {
        actions.Submit(PressMap{*at});
    }
}

void PointerActions::Drag(glm::vec2 screenPoint)
{
    // Keeps a camera pan from turning into drag steps.
    if (!map.IsDragging()) {
        return;
    }
    if (const std::optional<glm::vec3> at = HeldMapPoint(input, screenPoint)) {
        actions.Submit(DragStep{*at});
    }
}

void PointerActions::Up()
{
    if (map.CurrentStation() != nullptr) {
        actions.Submit(Release{});
    }
}

void PointerActions::Tap(const platform::SceneObject& collider)
{
    // Trains are tried before stations; a collider that belongs to neither is ignored.
    if (const std::optional<int> railway = map.RailwayOfTrain(collider)) {
        actions.Submit(TapTrain{*railway});
    } else if (const Station* station = map.StationOfCollider(collider)) {
        actions.Submit(Select{StationIndex(*station)});
    }
}

} // namespace drovenne
