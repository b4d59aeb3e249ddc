/*
 * Drives Shaky with a recording callback in place of a device and checks which pulses come out,
 * how strong they are and how their lengths compare.
 */
#include "kit/haptics/Shaky.h"

#include <gtest/gtest.h>

#include <vector>

using pebblekit::HapticPulse;
using pebblekit::HapticTypes;
using pebblekit::Shaky;

TEST(Shaky, PulsesPlayOnlyWithVibrationsOnEachKindItsOwn)
{
    bool isOn = false;
    std::vector<HapticPulse> played;
    // Both lambdas capture by reference, so flipping isOn below changes what this same object
    // does.
    Shaky shaky([&](const HapticPulse& pulse) { played.push_back(pulse); }, [&] { return isOn; });
    shaky.PlayHaptic(HapticTypes::Success);
    EXPECT_TRUE(played.empty()) << "vibrations off";

    isOn = true;
    // The order here fixes the indices used below: 0 is Selection, 2 Warning, 3 Failure.
    for (const HapticTypes type : {HapticTypes::Selection, HapticTypes::Success, HapticTypes::Warning,
             HapticTypes::Failure, HapticTypes::LightImpact, HapticTypes::None}) {
        shaky.PlayHaptic(type);
    }
    ASSERT_EQ(played.size(), 5U) << "None plays nothing";
    for (const HapticPulse& pulse : played) {
        EXPECT_GT(pulse.milliseconds, 0);
        EXPECT_GT(pulse.lowFrequency + pulse.highFrequency, 0.0F);
        EXPECT_LE(std::max(pulse.lowFrequency, pulse.highFrequency), 1.0F);
    }
    // A tap is shorter than a warning, a warning than a failure.
    EXPECT_LT(played[0].milliseconds, played[2].milliseconds);
    EXPECT_LT(played[2].milliseconds, played[3].milliseconds);
}
