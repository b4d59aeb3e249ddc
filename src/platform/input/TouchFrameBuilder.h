#pragma once

#include "platform/input/TouchFrame.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace platform {

// Turns pointer events, as they arrive between frames, into touch frames.
// A finger reports at most one phase per frame, so nothing is lost when
// events bunch up: a press and its release in the same frame come out as
// Began, then Ended a frame later, and a move just before a release is
// reported as Moved first, so a quick swipe is never mistaken for a tap.
class TouchFrameBuilder {
public:
    // A press of a finger already down is ignored, as are moves and releases
    // of fingers that are not down.
    void Press(int fingerId, glm::vec2 position, bool isMouse = false);
    void Move(int fingerId, glm::vec2 position);
    void Release(int fingerId, glm::vec2 position);
    void Cancel(int fingerId);
    // Lifts every finger where it was last seen (the window lost the focus).
    void ReleaseAll();
    void AddPinch(float pixels) { pinch_ += pixels; }
    void AddWheel(float notches) { wheelNotches_ += notches; }
    // The pointer moved with nothing pressed.
    void Hover(glm::vec2 position) { pointer_ = position; }
    // The panning button; a press and release in one frame still pans once.
    void PressPan(glm::vec2 position);
    void MovePan(glm::vec2 position);
    void ReleasePan();

    bool IsDown(int fingerId) const;

    TouchFrame TakeFrame();

private:
    struct Finger {
        int id = 0;
        glm::vec2 reported{0.0F}; // position in the last frame taken
        glm::vec2 latest{0.0F};
        bool isBeginPending = true;
        bool isEndPending = false;
        bool isCancelPending = false;
        bool isDone = false; // its last phase went out in this frame
        bool isMouse = false;
    };
    struct PanButton {
        glm::vec2 position{0.0F};
        bool isBeginPending = true;
        bool isEndPending = false;
    };

    Finger* Find(int fingerId);
    const Finger* Find(int fingerId) const;

    std::vector<Finger> fingers_;
    glm::vec2 pointer_{0.0F};
    float pinch_ = 0.0F;
    float wheelNotches_ = 0.0F;
    std::optional<PanButton> pan_;
};

} // namespace platform
