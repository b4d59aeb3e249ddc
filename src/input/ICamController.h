#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace drovenne {

class IInputHandler;

// The map camera as the gameplay controller drives it.
class ICamController {
public:
    virtual ~ICamController() = default;

    virtual void Init(IInputHandler& inputHandler) = 0;
    virtual void SetupCam(glm::vec3 focus) = 0;
    virtual void InputDefaultDown(glm::vec2 screenPosition) = 0;
    virtual void StationDragStart() = 0;
    virtual void StationDragging(glm::vec3 position) = 0;
    virtual void StationDragEnd(glm::vec3 stationPosition) = 0;
    virtual void OldStationClick(glm::vec3 stationPosition) = 0;
    virtual void ShowGameover() = 0;
    // Glides to a map position over animTime seconds (the tutorial points).
    virtual void SetTargetPosAnim(glm::vec3 position, float animTime) = 0;
    virtual void SetCamToMinSize() = 0;
    virtual void SetZoomAllowed(bool isAllowed) = 0;
    virtual void SetInteractable(bool isInteractable) = 0;
};

} // namespace drovenne
