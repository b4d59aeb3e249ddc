#pragma once

#include "map/IInputHandler.h"
#include "platform/core/EngineClock.h"
#include "platform/core/Event.h"
#include "platform/input/TouchFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <limits>
#include <optional>

namespace platform {
class ColliderWorld;
class SceneObject;
} // namespace platform

namespace drovenne {

struct GameCamera;

// Turns each frame's touches into the game's pointer events: press, move,
// release, taps on map objects and two-finger pinches. One finger is
// tracked at a time; a second finger ends its press and starts a pinch.
class InputHandler : public IInputHandler {
public:
    // A finger that moves further than this from its press point is dragging.
    static constexpr float dragThreshold = 50.0F;
    // A second press within this many seconds is a double press.
    static constexpr float doublePressTime = 0.25F;
    // A station held by a finger sits this many pixels above it.
    static constexpr float fingerStationRaise = 100.0F;

    // Double presses are timed on the clock.
    InputHandler(const platform::EngineClock& clock, const platform::ColliderWorld& colliders);

    // A press on an interface element.
    platform::Event<glm::vec2> InputUIDownEvent;
    // A second press soon after the first; it replaces the press event.
    platform::Event<glm::vec2> InputDefaultDoubleDownEvent;

    // The game camera; without one nothing is hit and nothing is projected.
    // Not owned.
    void SetMainCam(const GameCamera* camera) { mainCam = camera; }
    // Whether a screen point is over the interface; presses there are kept
    // away from the map. Without a test nothing is.
    void SetUIHitTest(std::function<bool(glm::vec2)> isOverUI) { uiHitTest = std::move(isOverUI); }

    // Once a frame, at the start of the frame.
    void ProcessFrame(const platform::TouchFrame& frame);

    glm::vec2 PointerPosition() const override { return pointerPosition; }
    float HeldStationRaise() const override { return isMousePress ? 0.0F : fingerStationRaise; }
    std::optional<glm::vec3> GetInputPositionOnXZPlane(glm::vec2 screenPosition) const override;
    std::optional<glm::vec3> GetViewportOnXZPlane(glm::vec2 viewport) const;
    bool IsPointerOverUIObject(glm::vec2 screenPosition) const;
    // The nearest enabled collider's object under the screen point.
    const platform::SceneObject* CheckRaycast(glm::vec2 screenPosition) const;

    bool IsInputDragged() const { return isInputDragged; }
    const platform::SceneObject* DownCollider() const { return downCollider; }

private:
    void OneTouch(const platform::Touch& touch);
    void TwoTouches(const platform::Touch& first, const platform::Touch& second);
    void ManyTouches(const std::vector<platform::Touch>& touches);
    void CheckInputDownEvent(glm::vec2 inputPos);
    void CheckInputUpEvent(glm::vec2 inputPos);
    void PanButton(const std::optional<platform::PanDrag>& pan);

    const platform::EngineClock& clock;
    const platform::ColliderWorld& colliders;
    const GameCamera* mainCam = nullptr;
    std::function<bool(glm::vec2)> uiHitTest;

    int clickCount = 0;
    // No press yet, so the first one can never be a double press.
    double clickTime = -std::numeric_limits<double>::infinity();
    const platform::SceneObject* downCollider = nullptr;
    bool isInputDragged = false;
    glm::vec2 inputDownPos{0.0F};
    int currentFingerId = -1;
    bool isInputUpDone = true;
    bool wasZoomingLastFrame = false;
    glm::vec2 pointerPosition{0.0F};
    bool isMousePress = false;
    bool isPanning = false;
};

} // namespace drovenne
