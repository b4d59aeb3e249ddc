/*
 * Carries a tween from its hand-over to the manager, through an optional abort, to completion,
 * with isTweenComplete deciding which of these steps still act.
 */
#include "kit/tween/BaseTween.h"

#include "kit/tween/Glidely.h"
#include "platform/core/Log.h"

namespace pebblekit {

void BaseTween::StartTween(
    Glidely& tweens, float duration, EaseType ease, float startDelay, std::function<void()> onComplete)
{
    isTweenComplete = false;
    easeType = ease;
    OnComplete = std::move(onComplete);
    startTime = tweens.Now() + static_cast<double>(startDelay);
    animTime = duration;
    manager = &tweens;
    tweens.Add(shared_from_this());
}

void BaseTween::AbortTween()
{
    if (!isTweenComplete && manager != nullptr) {
        manager->Remove(*this);
    }
}

void BaseTween::OnTweenComplete()
{
    if (isTweenComplete) {
        platform::Log::Error("BaseTween - OnComplete called on Completed tween");
        return;
    }
    isTweenComplete = true;
    // The flag is already set here, so an AbortTween call from the callback does nothing.
    UpdateTween(1.0F);
    if (OnComplete) {
        OnComplete();
    }
}

} // namespace pebblekit
