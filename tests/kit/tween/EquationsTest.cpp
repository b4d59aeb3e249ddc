/*
 * Pins each listed easing curve at its two ends and at the three quarter points, so a change to a
 * formula shows up as a wrong number.
 */
#include "kit/tween/Equations.h"

#include <gtest/gtest.h>

namespace {

using pebblekit::EaseType;
using pebblekit::Equations::GetValue;

TEST(Equations, EveryCurveAtItsEndsAndQuarters)
{
    // The plain values can be worked by hand: EaseIn at 0.25 is 0.25 squared, 0.0625, and EaseOut
    // is 1 - 0.75 squared, 0.4375. Back curves leave the 0 to 1 range between their ends.
    const struct {
        EaseType ease;
        float quarter, half, threeQuarters;
    } cases[] = {
        {EaseType::Linear, 0.25F, 0.5F, 0.75F},
        {EaseType::EaseIn, 0.0625F, 0.25F, 0.5625F},
        {EaseType::EaseOut, 0.4375F, 0.75F, 0.9375F},
        {EaseType::EaseInOut, 0.125F, 0.5F, 0.875F},
        {EaseType::BackEaseIn, -0.0641366F, -0.0876975F, 0.1825903F},
        {EaseType::BackEaseOut, 0.8174097F, 1.0876975F, 1.0641366F},
        {EaseType::BackEaseInOut, -0.0996818F, 0.5F, 1.0996818F},
    };
    for (const auto& c : cases) {
        const int ease = static_cast<int>(c.ease);
        EXPECT_NEAR(GetValue(0.0F, c.ease), 0.0F, 1e-6F) << ease;
        EXPECT_NEAR(GetValue(0.25F, c.ease), c.quarter, 1e-6F) << ease;
        EXPECT_NEAR(GetValue(0.5F, c.ease), c.half, 1e-6F) << ease;
        EXPECT_NEAR(GetValue(0.75F, c.ease), c.threeQuarters, 1e-6F) << ease;
        EXPECT_NEAR(GetValue(1.0F, c.ease), 1.0F, 1e-6F) << ease;
    }
}

} // namespace
