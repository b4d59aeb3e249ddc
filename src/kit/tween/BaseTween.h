#pragma once

#include "kit/tween/EaseType.h"
#include "kit/tween/ITween.h"

#include <functional>
#include <memory>

namespace pebblekit {

class Glidely;

// One request to move a property to a target value. Waiting (in its delay),
// running, then complete or aborted; never reused.
class BaseTween : public ITween, public std::enable_shared_from_this<BaseTween> {
public:
    double startTime = 0.0; // engine clock at the request plus the delay
    float animTime = 0.0F;
    EaseType easeType = EaseType::Linear;
    std::function<void()> OnComplete;
    bool isTweenComplete = false;

    // Hands the tween to the manager, which must outlive it; the tween must
    // be owned by a shared_ptr.
    void StartTween(Glidely& tweens, float duration, EaseType ease, float startDelay, std::function<void()> onComplete);
    // Drops the tween on the next frame where it stands, without its callback.
    void AbortTween();
    // Applies the exact target value, then calls OnComplete; once only.
    void OnTweenComplete();

private:
    Glidely* manager = nullptr;
};

} // namespace pebblekit
