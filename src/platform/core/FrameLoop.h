#pragma once

#include "platform/core/EngineClock.h"
#include "platform/core/Event.h"

namespace platform {

// One frame: input, timed routines, component updates, tweens, late updates,
// then drawing. Systems subscribe to the phase they belong to.
class FrameLoop {
public:
    Event<float> Input;
    Event<float> Routines;
    Event<float> Update;
    Event<float> Tweens;
    Event<float> LateUpdate;
    Event<float> Draw;

    // Advances the loop's clock by dt, then runs the phases in order.
    void Frame(float dt);

    const EngineClock& Clock() const { return clock_; }

private:
    EngineClock clock_;
};

} // namespace platform
