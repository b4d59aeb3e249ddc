#include "game/ScriptedInputHandler.h"

#include "map/grid/NodeGraph.h"

namespace drovenne {

std::optional<glm::vec3> ScriptedInputHandler::GetInputPositionOnXZPlane(glm::vec2 screenPosition) const
{
    const glm::vec2 fromCentre = (screenPosition - glm::vec2(screenSize * 0.5f)) / pixelsPerUnit;
    return glm::vec3(fromCentre.x, 0.0f, fromCentre.y);
}

glm::vec2 ScriptedInputHandler::ScreenOfGridIndex(GridIndex index)
{
    const glm::vec3 world = NodeGraph::GetPositionFromIndex(index);
    return glm::vec2(screenSize * 0.5f) + glm::vec2(world.x, world.z) * pixelsPerUnit - glm::vec2(0.0f, pointerRaise);
}

void ScriptedInputHandler::Press(glm::vec2 position)
{
    pointer = position;
    InputDefaultDownEvent.Raise(position);
}

void ScriptedInputHandler::Move(glm::vec2 position)
{
    pointer = position;
    InputDefaultEvent.Raise(position);
}

void ScriptedInputHandler::Release() { InputDefaultUpEvent.Raise(pointer); }

void ScriptedInputHandler::TapCollider(const platform::SceneObject& collider)
{
    InputColliderClickEvent.Raise(pointer, collider);
}

} // namespace drovenne
