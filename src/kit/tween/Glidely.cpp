#include "kit/tween/Glidely.h"

#include "kit/tween/Equations.h"
#include "platform/core/FrameLoop.h"

#include <algorithm>

namespace pebblekit {

Glidely::Glidely(platform::FrameLoop& loop) : clock_(loop.Clock())
{
    subscriptions_.Add(loop.Tweens, [this](float) { Update(); });
}

double Glidely::Now() const { return clock_.Now(); }

bool Glidely::IsRunning(const BaseTween& tween) const
{
    return std::any_of(baseTweens_.begin(), baseTweens_.end(),
        [&](const std::shared_ptr<BaseTween>& running) { return running.get() == &tween; });
}

void Glidely::Add(std::shared_ptr<BaseTween> tween) { baseTweens_.push_back(std::move(tween)); }

void Glidely::Remove(BaseTween& tween)
{
    // Only running tweens are marked, and once, so no stale mark can outlive
    // its tween and catch a later one at the same address.
    const bool isMarked = std::find(removeTweens_.begin(), removeTweens_.end(), &tween) != removeTweens_.end();
    if (!isMarked && IsRunning(tween)) {
        removeTweens_.push_back(&tween);
    }
}

void Glidely::Update()
{
    const double now = clock_.Now();
    // Callbacks may request tweens; those are appended past the walk's start
    // and first updated next frame.
    for (std::size_t i = baseTweens_.size(); i-- > 0;) {
        if (i >= baseTweens_.size()) {
            continue; // a callback cleared the list
        }
        const std::shared_ptr<BaseTween> tween = baseTweens_[i];
        const auto mark = std::find(removeTweens_.begin(), removeTweens_.end(), tween.get());
        if (mark != removeTweens_.end()) {
            removeTweens_.erase(mark);
            baseTweens_.erase(baseTweens_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const double elapsed = now - tween->startTime;
        if (elapsed < 0.0) {
            continue;
        }
        // A zero duration completes on the first update after the delay.
        if (tween->animTime > 0.0F) {
            const double progress = elapsed / static_cast<double>(tween->animTime);
            if (progress < 1.0) {
                tween->UpdateTween(Equations::GetValue(static_cast<float>(progress), tween->easeType));
                continue;
            }
        }
        // Out of the list before its callback runs, so the callback sees the
        // manager as it will be.
        baseTweens_.erase(baseTweens_.begin() + static_cast<std::ptrdiff_t>(i));
        tween->OnTweenComplete();
    }
}

void Glidely::Clear()
{
    baseTweens_.clear();
    removeTweens_.clear();
}

} // namespace pebblekit
