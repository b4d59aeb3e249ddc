#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "platform/ui/RectTransform.h"

namespace drovenne::ui {

// Pulses a counter once: up to 1.15 in 0.3 s and back in 0.3 s. A pulse
// asked for while one runs is not restarted.
class Pulse {
public:
    Pulse(GameContext& context, platform::ui::RectTransform& target) : context_(context), target_(target) { }
    ~Pulse() { Stop(); }
    Pulse(const Pulse&) = delete;
    Pulse& operator=(const Pulse&) = delete;

    void Play();
    void Stop();
    bool IsRunning() const { return tween_ != nullptr; }

    static constexpr float PeakScale = 1.15F;
    static constexpr float HalfTime = 0.3F;

private:
    GameContext& context_;
    platform::ui::RectTransform& target_;
    pebblekit::TweenHandle tween_;
};

} // namespace drovenne::ui
