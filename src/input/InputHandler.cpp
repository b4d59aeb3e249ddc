/*
 * Turns the touches, wheel, pinch and pan of one frame into events. ProcessFrame picks a handler
 * by the number of touches, and the handlers share currentFingerId, isInputUpDone and
 * downCollider. A press opens that state; its release or a second finger closes it, so one press
 * gets at most one up event. Wheel, pinch and pan are then reported whatever the touches did.
 */
#include "input/InputHandler.h"

#include "input/GameCamera.h"
#include "platform/scene/ColliderWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace drovenne {

using platform::Touch;
using platform::TouchPhase;

InputHandler::InputHandler(const platform::EngineClock& engineClock, const platform::ColliderWorld& colliderWorld)
    : clock(engineClock), colliders(colliderWorld)
{
}

void InputHandler::ProcessFrame(const platform::TouchFrame& frame)
{
    // Must be stored before the touch handlers run, because the press and release raycasts start
    // from it rather than from the touch position.
    pointerPosition = frame.pointerPosition;
    const std::vector<Touch>& touches = frame.touches;
    if (touches.size() == 1) {
        OneTouch(touches[0]);
    } else if (touches.size() == 2) {
        TwoTouches(touches[0], touches[1]);
    } else if (touches.size() >= 3) {
        ManyTouches(touches);
    }
    if (frame.pinch != 0.0F) {
        PinchEvent.Raise(frame.pinch);
    }
    if (frame.wheelNotches != 0.0F) {
        WheelEvent.Raise(frame.wheelNotches, pointerPosition);
    }
    PanButton(frame.pan);
}

void InputHandler::PanButton(const std::optional<platform::PanDrag>& pan)
{
    if (!pan) {
        if (isPanning) {
            isPanning = false;
            PanUpEvent.Raise();
        }
        return;
    }
    // The opening frame raises PanDownEvent alone. A drag first seen midway, with isBegun false,
    // still gets its down event before any PanEvent.
    if (pan->isBegun || !isPanning) {
        isPanning = true;
        PanDownEvent.Raise(pan->position);
        return;
    }
    PanEvent.Raise(pan->position);
}

void InputHandler::OneTouch(const Touch& touch)
{
    // Forgets the pinch, so a finger that comes back later doesn't produce a jump from an old
    // distance.
    wasZoomingLastFrame = false;
    if (touch.phase == TouchPhase::Began) {
        currentFingerId = touch.fingerId;
        isMousePress = touch.isMouse;
        inputDownPos = touch.position;
        isInputUpDone = false;
        CheckInputDownEvent(touch.position);
        return;
    }
    // Once its release is reported, the finger has nothing more to say
    // until a new press.
    if (touch.fingerId != currentFingerId || isInputUpDone) {
        return;
    }
    switch (touch.phase) {
    case TouchPhase::Moved:
        // Measured from the press point, not from the last frame: two moves of 30 pixels the same
        // way make 60, over the threshold of 50. The flag holds until the next press, so moving
        // back doesn't undo it.
        if (!isInputDragged && glm::distance(touch.position, inputDownPos) > dragThreshold) {
            isInputDragged = true;
        }
        InputDefaultEvent.Raise(touch.position);
        break;
    case TouchPhase::Stationary:
        InputDefaultEvent.Raise(touch.position);
        break;
    case TouchPhase::Ended:
        CheckInputUpEvent(touch.position);
        isInputUpDone = true;
        break;
    case TouchPhase::Began:
    case TouchPhase::Cancelled:
        break;
    }
}

void InputHandler::TwoTouches(const Touch& first, const Touch& second)
{
    // Both fingers stay down for many frames; isInputUpDone limits this to the first of them.
    if (!isInputUpDone && (first.fingerId == currentFingerId || second.fingerId == currentFingerId)) {
        InputDefaultUpEvent.Raise(first.position);
    }
    isInputUpDone = true;
    // Without a down collider the ended press can't turn into a click.
    downCollider = nullptr;
    // The first two-finger frame after a frame with one finger, or with three or more, only sets
    // the flag; pinch events start with the next.
    if (wasZoomingLastFrame) {
        // Rebuilds the last distance from the deltas. Fingers at x 100 and 400 that moved by -10
        // and +20 were at 110 and 380, so 270 became 300 and the pinch is +30. Positive means the
        // fingers spread.
        const float previous =
            glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
        const float current = glm::distance(first.position, second.position);
        if (current != previous) {
            PinchEvent.Raise(current - previous);
        }
    }
    wasZoomingLastFrame = true;
}

void InputHandler::ManyTouches(const std::vector<Touch>& touches)
{
    wasZoomingLastFrame = false;
    if (!isInputUpDone) {
        // The tracked finger can be anywhere in the list, so it is looked up by id and the up
        // event carries its own position.
        const auto tracked = std::find_if(
            touches.begin(), touches.end(), [this](const Touch& t) { return t.fingerId == currentFingerId; });
        if (tracked != touches.end()) {
            InputDefaultUpEvent.Raise(tracked->position);
        }
    }
    isInputUpDone = true;
    downCollider = nullptr;
}

void InputHandler::CheckInputDownEvent(glm::vec2 inputPos)
{
    isInputDragged = false;
    ++clickCount;
    if (IsPointerOverUIObject(inputPos)) {
        InputUIDownEvent.Raise(inputPos);
        // Skips the map's press events and the raycast. OneTouch is already tracking this finger,
        // though, so its moves and release are still reported.
        return;
    }
    const double now = clock.Now();
    // The count pairs presses up: at 10.0, 10.1 and 10.2 seconds they give down, double down,
    // down, because the third raises the count to 2 and starts a new pair. A press on the
    // interface also counts, so one between two map presses breaks the double.
    if (clickCount == 1 && now - clickTime < doublePressTime) {
        InputDefaultDoubleDownEvent.Raise(inputPos);
    } else {
        clickCount = 0;
        clickTime = now;
        InputDefaultDownEvent.Raise(inputPos);
    }
    downCollider = CheckRaycast(pointerPosition);
}

void InputHandler::CheckInputUpEvent(glm::vec2 inputPos)
{
    if (!isInputDragged && downCollider != nullptr) {
        // Only the object under the finger at the release counts, so sliding
        // off and back on still taps it.
        const platform::SceneObject* hit = CheckRaycast(pointerPosition);
        // downCollider isn't null here, so a match also proves that hit can be dereferenced.
        if (hit == downCollider) {
            InputColliderClickEvent.Raise(inputPos, *hit);
        }
    }
    // Cleared after the click and before the up event, so DownCollider() still names the object
    // during the first and is null during the second.
    downCollider = nullptr;
    InputDefaultUpEvent.Raise(inputPos);
}

std::optional<glm::vec3> InputHandler::GetInputPositionOnXZPlane(glm::vec2 screenPosition) const
{
    return mainCam != nullptr ? mainCam->ScreenOnXZPlane(screenPosition) : std::nullopt;
}

std::optional<glm::vec3> InputHandler::GetViewportOnXZPlane(glm::vec2 viewport) const
{
    return mainCam != nullptr ? mainCam->ViewportOnXZPlane(viewport) : std::nullopt;
}

bool InputHandler::IsPointerOverUIObject(glm::vec2 screenPosition) const
{
    // Calling an empty std::function would throw, so it is tested first.
    return uiHitTest && uiHitTest(screenPosition);
}

const platform::SceneObject* InputHandler::CheckRaycast(glm::vec2 screenPosition) const
{
    if (mainCam == nullptr) {
        return nullptr;
    }
    const std::optional<platform::RaycastHit> hit = colliders.Raycast(mainCam->ScreenPointToRay(screenPosition));
    return hit ? hit->object : nullptr;
}

} // namespace drovenne
