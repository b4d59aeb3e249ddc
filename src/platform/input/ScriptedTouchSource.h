#pragma once

#include "platform/input/TouchFrame.h"
#include "platform/input/TouchFrameBuilder.h"

#include <glm/vec2.hpp>

#include <deque>
#include <functional>
#include <vector>

namespace platform {

// Touches played from a script, one scripted frame per frame taken, for
// tests and end-to-end runs. Steps go into the frame being written until
// EndFrame; a frame taken after the script ran out has no new events.
class ScriptedTouchSource : public ITouchSource {
public:
    ScriptedTouchSource& Press(int fingerId, glm::vec2 position);
    ScriptedTouchSource& Move(int fingerId, glm::vec2 position);
    ScriptedTouchSource& Release(int fingerId, glm::vec2 position);
    ScriptedTouchSource& Cancel(int fingerId);
    ScriptedTouchSource& Pinch(float pixels);
    // Closes the frame being written, followed by frames - 1 quiet ones.
    ScriptedTouchSource& EndFrame(int frames = 1);

    TouchFrame TakeFrame() override;
    // Every scripted frame has been taken.
    bool IsFinished() const { return frames_.empty() && writing_.empty(); }

private:
    using Step = std::function<void(TouchFrameBuilder&)>;

    std::deque<std::vector<Step>> frames_;
    std::vector<Step> writing_;
    TouchFrameBuilder builder_;
};

} // namespace platform
