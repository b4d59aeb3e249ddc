#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace platform {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

// One finger in one frame. Positions are screen pixels, origin bottom left,
// y up.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0F};
    glm::vec2 deltaPosition{0.0F}; // movement since the last frame
    // The mouse's button rather than a finger on a screen.
    bool isMouse = false;
};

// A drag with the mouse's right or middle button, which only pans the map.
struct PanDrag {
    glm::vec2 position{0.0F};
    // The button went down in this frame.
    bool isBegun = false;
};

// What the pointer devices did since the last frame.
struct TouchFrame {
    // Fingers down or just lifted, in the order they were put down.
    std::vector<Touch> touches;
    // Where the pointer was last seen, also after it lifted.
    glm::vec2 pointerPosition{0.0F};
    // Pinch from a wheel or a trackpad in pixels, positive when zooming in;
    // two-finger pinches arrive as touches instead.
    float pinch = 0.0F;
    // Wheel notches turned since the last frame, positive away from the
    // player (zoom in), and where the pointer was.
    float wheelNotches = 0.0F;
    // While a panning button is held.
    std::optional<PanDrag> pan;
};

// A device, or a script, that yields one touch frame per game frame.
class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    virtual TouchFrame TakeFrame() = 0;
};

} // namespace platform
