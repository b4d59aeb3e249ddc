/*
 * Turns a haptic kind into a fixed motor pulse and hands it to the player function given at
 * construction. Both functions must be callable, as they are called without a check.
 */
#include "kit/haptics/Shaky.h"

namespace pebblekit {

Shaky::Shaky(PulsePlayer play, std::function<bool()> isVibrationOn)
    : play_(std::move(play)), isVibrationOn_(std::move(isVibrationOn))
{
}

std::optional<HapticPulse> Shaky::PulseOf(HapticTypes type)
{
    // Taps are short and high, warnings and failures longer and lower.
    switch (type) {
    case HapticTypes::Selection:
        return HapticPulse{0.0F, 0.25F, 20};
    case HapticTypes::Success:
        return HapticPulse{0.25F, 0.6F, 70};
    case HapticTypes::Warning:
        return HapticPulse{0.5F, 0.5F, 100};
    case HapticTypes::Failure:
        return HapticPulse{0.8F, 0.3F, 150};
    case HapticTypes::LightImpact:
        return HapticPulse{0.0F, 0.4F, 30};
    case HapticTypes::MediumImpact:
        return HapticPulse{0.35F, 0.6F, 45};
    case HapticTypes::HeavyImpact:
        return HapticPulse{0.8F, 0.8F, 60};
    case HapticTypes::RigidImpact:
        return HapticPulse{0.0F, 1.0F, 25};
    case HapticTypes::SoftImpact:
        return HapticPulse{0.5F, 0.0F, 50};
    case HapticTypes::None:
        return std::nullopt;
    }
    // Reached only by a value outside the listed kinds, which then plays nothing.
    return std::nullopt;
}

void Shaky::PlayHaptic(HapticTypes type)
{
    // The switch is asked on every call, so a change applies from the next haptic on.
    if (!isVibrationOn_()) {
        return;
    }
    if (const std::optional<HapticPulse> pulse = PulseOf(type)) {
        play_(*pulse);
    }
}

} // namespace pebblekit
