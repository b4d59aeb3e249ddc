#pragma once

#include "kit/tween/GlideRequests.h"

namespace pebblekit {

// Aborts a running animation and forgets it; safe on an empty handle.
inline void StopTween(TweenHandle& tween)
{
    if (tween) {
        tween->AbortTween();
        tween.reset();
    }
}

} // namespace pebblekit
