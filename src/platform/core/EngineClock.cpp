#include "platform/core/EngineClock.h"

namespace platform {

void EngineClock::Advance(float dt)
{
    now_ += dt;
    delta_ = dt;
    // The first frame seeds the average; later ones blend in a fifth.
    smooth_ = frames_ == 0 ? dt : smooth_ + (dt - smooth_) * 0.2F;
    ++frames_;
}

} // namespace platform
