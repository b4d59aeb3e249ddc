#pragma once

#include "kit/haptics/IHaptics.h"

#include <functional>
#include <optional>

namespace pebblekit {

// One rumble of a game controller: the strengths of its low and high
// frequency motors, 0 to 1, and how long it lasts.
struct HapticPulse {
    float lowFrequency = 0.0F;
    float highFrequency = 0.0F;
    int milliseconds = 0;
};

// Plays each haptic kind as its own pulse, only while the player allows
// vibrations.
class Shaky : public IHaptics {
public:
    using PulsePlayer = std::function<void(const HapticPulse&)>;

    Shaky(PulsePlayer play, std::function<bool()> isVibrationOn);
    void PlayHaptic(HapticTypes type) override;

    // None for HapticTypes::None.
    static std::optional<HapticPulse> PulseOf(HapticTypes type);

private:
    PulsePlayer play_;
    std::function<bool()> isVibrationOn_;
};

} // namespace pebblekit
