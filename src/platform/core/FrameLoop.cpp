/*
 * Moves the clock first, so handlers in all six phases read the new time.
 */
#include "platform/core/FrameLoop.h"

namespace platform {

void FrameLoop::Frame(float dt)
{
    clock_.Advance(dt);
    Input.Raise(dt);
    Routines.Raise(dt);
    Update.Raise(dt);
    Tweens.Raise(dt);
    LateUpdate.Raise(dt);
    Draw.Raise(dt);
}

} // namespace platform
