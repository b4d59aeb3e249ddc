/*
 * Plays rumble pulses, one with out-of-range values, and expects no controller.
 */
#include "platform/render/gl/SdlRumble.h"

#include <gtest/gtest.h>

TEST(SdlRumble, WithoutAControllerAPulsePlaysNowhereQuietly)
{
    platform::SdlRumble rumble;
    rumble.Play(0.5F, 0.5F, 50);
    rumble.Play(2.0F, -1.0F, -5);
    EXPECT_FALSE(rumble.HasController());
}
