/*
 * Answers pointer questions from the scripted finger while directPointer is set, and from the base
 * handler otherwise. A touch frame with input clears that finger before ProcessFrame, so the frame
 * is already read through the base handler.
 */
#include "game/ScriptedInputHandler.h"

#include "map/grid/NodeGraph.h"

namespace drovenne {

glm::vec2 ScriptedInputHandler::PointerPosition() const
{
    return directPointer.value_or(InputHandler::PointerPosition());
}

std::optional<glm::vec3> ScriptedInputHandler::GetInputPositionOnXZPlane(glm::vec2 screenPosition) const
{
    if (!directPointer) {
        return InputHandler::GetInputPositionOnXZPlane(screenPosition);
    }
    // Screen (2100, 1900) is 100 pixels off the centre each way and gives (1, 0, -1).
    const glm::vec2 fromCentre = (screenPosition - glm::vec2(screenSize * 0.5F)) / pixelsPerUnit;
    return glm::vec3(fromCentre.x, 0.0F, fromCentre.y);
}

float ScriptedInputHandler::HeldStationRaise() const
{
    return directPointer ? pointerRaise : InputHandler::HeldStationRaise();
}

void ScriptedInputHandler::ProcessTouches(const platform::TouchFrame& frame)
{
    if (!frame.touches.empty() || frame.pinch != 0.0F || frame.wheelNotches != 0.0F || frame.pan) {
        directPointer.reset();
    }
    ProcessFrame(frame);
}

glm::vec2 ScriptedInputHandler::ScreenOfGridIndex(GridIndex index)
{
    const glm::vec3 world = NodeGraph::GetPositionFromIndex(index);
    // The raise is taken off beforehand to cancel the map's own: world (1, 0, 0) gives x 2100 and
    // y 2000 less pointerRaise.
    return glm::vec2(screenSize * 0.5F) + glm::vec2(world.x, world.z) * pixelsPerUnit - glm::vec2(0.0F, pointerRaise);
}

void ScriptedInputHandler::Press(glm::vec2 position)
{
    // Set before the event, so a listener asking for PointerPosition gets the new place.
    directPointer = position;
    InputDefaultDownEvent.Raise(position);
}

void ScriptedInputHandler::Move(glm::vec2 position)
{
    directPointer = position;
    InputDefaultEvent.Raise(position);
}

void ScriptedInputHandler::Release() { InputDefaultUpEvent.Raise(PointerPosition()); }

} // namespace drovenne
