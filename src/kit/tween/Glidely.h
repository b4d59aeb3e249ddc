#pragma once

#include "kit/tween/BaseTween.h"

#include <cstddef>
#include <memory>

namespace pebblekit {

// Advances every running tween once per frame, in the frame loop's Tweens
// phase. The walk goes from the newest tween to the oldest, so when two
// tweens drive one property the older one is applied last and shows.
class Glidely {
public:
    // Attaches Update to platform::FrameLoop::Main(); later calls do nothing.
    static void Init();

    // Appends a started tween (BaseTween::StartTween does this).
    static void Add(std::shared_ptr<BaseTween> tween);
    // Marks a running tween to be dropped, unapplied, on the next update.
    static void Remove(BaseTween& tween);

    static void Update();

    // Tweens waiting or running.
    static std::size_t Count();
    // Drops every tween unapplied and without callbacks (teardown, tests).
    static void Clear();
};

} // namespace pebblekit
