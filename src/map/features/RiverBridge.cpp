#include "map/features/RiverBridge.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace drovenne {

void RiverBridge::ShowBridge(glm::vec3 pos, float yAngle)
{
    object.localPosition = glm::vec3(pos.x, -0.05f, pos.z);
    object.localRotation = glm::angleAxis(glm::radians(yAngle), glm::vec3(0.0f, 1.0f, 0.0f));
}

void RiverBridge::RemoveBridge() { RiverBridgeRemoveEvent.Raise(*this); }

} // namespace drovenne
