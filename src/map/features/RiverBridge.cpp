/*
 * Poses the bridge's scene object and announces its removal through an event, leaving the object
 * itself as it stands.
 */
#include "map/features/RiverBridge.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace drovenne {

void RiverBridge::ShowBridge(glm::vec3 pos, float yAngle)
{
    // The height passed in is ignored.
    object.localPosition = glm::vec3(pos.x, -0.05F, pos.z);
    object.localRotation = glm::angleAxis(glm::radians(yAngle), glm::vec3(0.0F, 1.0F, 0.0F));
}

void RiverBridge::RemoveBridge() { RiverBridgeRemoveEvent.Raise(*this); }

} // namespace drovenne
