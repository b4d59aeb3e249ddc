#include "platform/core/FrameLoop.h"

#include "platform/core/Time.h"

namespace platform {

void FrameLoop::Frame(float dt)
{
    Time::Advance(dt);
    Input.Raise(dt);
    Routines.Raise(dt);
    Update.Raise(dt);
    Tweens.Raise(dt);
    LateUpdate.Raise(dt);
    Draw.Raise(dt);
}

FrameLoop& FrameLoop::Main()
{
    static FrameLoop loop;
    return loop;
}

} // namespace platform
