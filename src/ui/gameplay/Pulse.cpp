/*
 * Chains two scale tweens through one handle, the end of the first starting the second. The handle
 * stays set until the target is back at 1, which is how Play ignores calls meanwhile.
 */
#include "ui/gameplay/Pulse.h"

namespace drovenne::ui {

void Pulse::Play()
{
    if (tween_) {
        return;
    }
    tween_ = pebblekit::GlideRtScale(
        context_.Tweens(), target_, glm::vec2(PeakScale), HalfTime, pebblekit::EaseType::EaseInOut, 0.0F, [this] {
            tween_ = pebblekit::GlideRtScale(context_.Tweens(), target_, glm::vec2(1.0F), HalfTime,
                pebblekit::EaseType::EaseInOut, 0.0F, [this] { tween_.reset(); });
        });
}

void Pulse::Stop()
{
    if (tween_) {
        tween_->AbortTween();
        tween_.reset();
    }
}

} // namespace drovenne::ui
