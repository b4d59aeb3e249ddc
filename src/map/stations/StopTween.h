#pragma once

#include "kit/tween/GlideRequests.h"

namespace drovenne {

// Aborts a running animation and forgets it; safe on an empty handle.
inline void StopTween(pebblekit::TweenHandle& tween)
{
    if (tween) {
        tween->AbortTween();
        tween.reset();
    }
}

} // namespace drovenne
