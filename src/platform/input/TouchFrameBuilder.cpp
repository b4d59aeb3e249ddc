/*
 * Keeps the fingers that are down, or whose last phase is still owed, with flags for what has yet
 * to be reported. The event methods only change this state; TakeFrame turns it into one phase per
 * finger and clears what it has reported. A finger leaves the list only in TakeFrame, once its
 * Ended or Cancelled has gone out.
 */
#include "platform/input/TouchFrameBuilder.h"

#include <algorithm>

namespace platform {

void TouchFrameBuilder::Press(int fingerId, glm::vec2 position, bool isMouse)
{
    if (Find(fingerId) != nullptr) {
        return;
    }
    Finger finger;
    finger.id = fingerId;
    finger.reported = position;
    finger.latest = position;
    finger.isMouse = isMouse;
    fingers_.push_back(finger);
    pointer_ = position;
}

void TouchFrameBuilder::Move(int fingerId, glm::vec2 position)
{
    Finger* finger = Find(fingerId);
    if (finger == nullptr) {
        return;
    }
    finger->latest = position;
    pointer_ = position;
}

void TouchFrameBuilder::Release(int fingerId, glm::vec2 position)
{
    Finger* finger = Find(fingerId);
    if (finger == nullptr) {
        return;
    }
    finger->latest = position;
    // Only marked here: the finger stays listed until TakeFrame has reported its press, its last
    // movement and then its end.
    finger->isEndPending = true;
    pointer_ = position;
}

void TouchFrameBuilder::Cancel(int fingerId)
{
    if (Finger* finger = Find(fingerId)) {
        finger->isCancelPending = true;
    }
}

void TouchFrameBuilder::ReleaseAll()
{
    for (Finger& finger : fingers_) {
        finger.isEndPending = true;
    }
}

void TouchFrameBuilder::PressPan(glm::vec2 position)
{
    if (!pan_) {
        pan_ = PanButton{position};
    }
    pointer_ = position;
}

void TouchFrameBuilder::MovePan(glm::vec2 position)
{
    if (pan_) {
        pan_->position = position;
    }
    pointer_ = position;
}

void TouchFrameBuilder::ReleasePan()
{
    if (pan_) {
        pan_->isEndPending = true;
    }
}

bool TouchFrameBuilder::IsDown(int fingerId) const
{
    const Finger* finger = Find(fingerId);
    // A finger with an end or cancel pending is still listed but already counts as up, ahead of
    // its last phase.
    return finger != nullptr && !finger->isEndPending && !finger->isCancelPending;
}

TouchFrame TouchFrameBuilder::TakeFrame()
{
    TouchFrame frame;
    frame.pointerPosition = pointer_;
    // Pinch and wheel are sums since the last frame, so they are zeroed once copied; the pointer
    // position carries over.
    frame.pinch = pinch_;
    pinch_ = 0.0F;
    frame.wheelNotches = wheelNotches_;
    wheelNotches_ = 0.0F;
    if (pan_) {
        frame.pan = PanDrag{pan_->position, pan_->isBeginPending};
        pan_->isBeginPending = false;
        if (pan_->isEndPending) {
            pan_.reset();
        }
    }
    for (Finger& finger : fingers_) {
        Touch touch;
        touch.fingerId = finger.id;
        // The default is the last reported position, so Began goes out where the press happened. A
        // finger pressed at (10, 10), moved to (30, 10) and released before one TakeFrame gives
        // Began at (10, 10), then Moved by (20, 0), then Ended at (30, 10), over three frames.
        touch.position = finger.reported;
        touch.isMouse = finger.isMouse;
        if (finger.isBeginPending) {
            touch.phase = TouchPhase::Began;
            finger.isBeginPending = false;
        } else if (finger.isCancelPending) {
            // Tested before movement, so a cancelled finger ends at its last reported position and
            // movement not yet reported is dropped.
            touch.phase = TouchPhase::Cancelled;
            finger.isDone = true;
        } else if (finger.latest != finger.reported) {
            touch.phase = TouchPhase::Moved;
            touch.position = finger.latest;
            touch.deltaPosition = finger.latest - finger.reported;
            finger.reported = finger.latest;
        } else if (finger.isEndPending) {
            touch.phase = TouchPhase::Ended;
            finger.isDone = true;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        frame.touches.push_back(touch);
    }
    // Done after the loop, which must not lose elements while it runs; the remaining fingers keep
    // their press order.
    std::erase_if(fingers_, [](const Finger& finger) { return finger.isDone; });
    return frame;
}

TouchFrameBuilder::Finger* TouchFrameBuilder::Find(int fingerId)
{
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [fingerId](const Finger& f) { return f.id == fingerId; });
    return it == fingers_.end() ? nullptr : &*it;
}

const TouchFrameBuilder::Finger* TouchFrameBuilder::Find(int fingerId) const
{
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [fingerId](const Finger& f) { return f.id == fingerId; });
    return it == fingers_.end() ? nullptr : &*it;
}

} // namespace platform
