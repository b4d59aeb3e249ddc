/*
 * Maps linear progress to eased progress with one polynomial per curve; the in-out curves double t
 * and join two halves at t = 0.5.
 */
#include "kit/tween/Equations.h"

namespace pebblekit::Equations {
namespace {

// Penner's overshoot constants; the in-out curve uses s × 1.525.
constexpr float kBack = 1.70158F;
constexpr float kBackInOut = 2.5949094F;

} // namespace

float GetValue(float t, EaseType easeType)
{
    switch (easeType) {
    case EaseType::Linear:
        return t;
    case EaseType::EaseIn:
        return t * t;
    case EaseType::EaseOut:
        return -t * (t - 2.0F);
    case EaseType::EaseInOut: {
        const float u = 2.0F * t;
        if (u < 1.0F) {
            return 0.5F * u * u;
        }
        // At t = 0.75, u is 1.5 and b is 0.5, which gives -0.5 × (-0.75 - 1) = 0.875.
        const float b = u - 1.0F;
        return -0.5F * (b * (b - 2.0F) - 1.0F);
    }
    case EaseType::BackEaseIn:
        return t * t * ((kBack + 1.0F) * t - kBack);
    case EaseType::BackEaseOut: {
        const float b = t - 1.0F;
        // At t = 0.5 this is about 1.088, already past the target.
        return b * b * ((kBack + 1.0F) * b + kBack) + 1.0F;
    }
    case EaseType::BackEaseInOut: {
        const float u = 2.0F * t;
        if (u < 1.0F) {
            return 0.5F * u * u * ((kBackInOut + 1.0F) * u - kBackInOut);
        }
        const float b = u - 2.0F;
        return 0.5F * (b * b * ((kBackInOut + 1.0F) * b + kBackInOut) + 2.0F);
    }
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

} // namespace pebblekit::Equations
