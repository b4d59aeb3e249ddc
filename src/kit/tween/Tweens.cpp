/*
 * Computes tween values that need more than a plain field blend: whole-number results, a flat
 * interface scale, and a font size written to one of two fields.
 */
#include "kit/tween/Tweens.h"

#include "platform/core/Rounding.h"

#include <algorithm>

namespace pebblekit {

// Clamping t stops an overshoot: 10 to 20 at t = 1.2 gives 20.
int RoundedBlend(double from, double to, float t)
{
    const double clamped = std::clamp(static_cast<double>(t), 0.0, 1.0);
    return platform::RoundToInt(from * (1.0 - clamped) + to * clamped);
}

RtScaleTween::RtScaleTween(platform::ui::RectTransform& target, const glm::vec2& to)
    : target_(target), from_(target.localScale), to_(to)
{
}

void RtScaleTween::UpdateTween(float t)
{
    target_.localScale = glm::vec3(Interpolate<Blend::Unclamped>(from_, to_, t), 0.0F);
}

// field_ must stay declared before from_, which is read through it.
FontSizeTween::FontSizeTween(platform::ui::Text& target, float to, bool isResizeEnabled)
    : target_(target),
      field_(isResizeEnabled ? &platform::ui::Text::fontSizeMax : &platform::ui::Text::fontSize),
      from_(target.*field_),
      to_(to)
{
}

void FontSizeTween::UpdateTween(float t) { target_.*field_ = static_cast<float>(RoundedBlend(from_, to_, t)); }

} // namespace pebblekit
