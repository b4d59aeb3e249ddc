#pragma once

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

    // Advances the engine clock by dt, then runs the phases in order.
    void Frame(float dt);

    // The process-wide loop the game runs on.
    static FrameLoop& Main();
};

} // namespace platform
