#pragma once

#include "kit/tween/BaseTween.h"
#include "platform/core/Event.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {
class EngineClock;
class FrameLoop;
} // namespace platform

namespace pebblekit {

// The running tweens of one frame loop, advanced once per frame in its
// Tweens phase on its clock. The walk goes from the newest tween to the
// oldest, so when two tweens drive one property the older one is applied
// last and shows.
class Glidely {
public:
    explicit Glidely(platform::FrameLoop& loop);
    Glidely(const Glidely&) = delete;
    Glidely& operator=(const Glidely&) = delete;

    // The clock tweens start and run on.
    double Now() const;

    // Appends a started tween (BaseTween::StartTween does this).
    void Add(std::shared_ptr<BaseTween> tween);
    // Marks a running tween to be dropped, unapplied, on the next update.
    void Remove(BaseTween& tween);

    void Update();

    // Tweens waiting or running.
    std::size_t Count() const { return baseTweens_.size(); }
    // Drops every tween unapplied and without callbacks.
    void Clear();

private:
    bool IsRunning(const BaseTween& tween) const;

    const platform::EngineClock& clock_;
    std::vector<std::shared_ptr<BaseTween>> baseTweens_; // in start order
    std::vector<BaseTween*> removeTweens_; // aborted since the last update
    platform::ScopedSubscriptions subscriptions_;
};

} // namespace pebblekit
