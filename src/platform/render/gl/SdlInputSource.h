#pragma once

#include "platform/input/TouchFrame.h"
#include "platform/input/TouchFrameBuilder.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace platform {

// Pointer input from SDL as touch frames. The left mouse button is finger
// 0; touch-screen fingers get ids from 1 up. The right and middle buttons
// pan, the wheel turns notches, and trackpad pinches become pinch pixels;
// trackpad fingers are not screen touches, so only direct touch devices
// give touches. Positions are drawable pixels with the origin at the
// bottom left.
class SdlInputSource : public ITouchSource {
public:
    static constexpr int mouseFingerId = 0;

    // Window units and drawable pixels differ on HiDPI screens; call when
    // either changes, before handling events.
    void SetWindowMetrics(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // Takes what concerns the pointer; true when the event was pointer input.
    bool Handle(const SDL_Event& event);
    TouchFrame TakeFrame() override { return builder_.TakeFrame(); }

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;
    static bool IsScreenTouch(SDL_TouchID touchId);
    std::optional<int> FingerId(SDL_TouchID touchId, SDL_FingerID fingerId, bool isNew);
    void ForgetFinger(SDL_TouchID touchId, SDL_FingerID fingerId);
    bool HandleButton(const SDL_MouseButtonEvent& event);
    bool HandleFinger(const SDL_TouchFingerEvent& event, Uint32 type);

    struct SdlFinger {
        SDL_TouchID touchId;
        SDL_FingerID fingerId;
        int id;
    };

    TouchFrameBuilder builder_;
    glm::vec2 windowSize_{1.0F};
    glm::vec2 drawableSize_{1.0F};
    std::vector<SdlFinger> fingers_;
    int nextFingerId_ = mouseFingerId + 1;
};

} // namespace platform
