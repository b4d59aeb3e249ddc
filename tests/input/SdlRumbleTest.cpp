#include "platform/render/gl/SdlRumble.h"

#include <gtest/gtest.h>

TEST(SdlRumble, WithoutAControllerAPulsePlaysNowhereQuietly)
{
    platform::SdlRumble rumble;
    rumble.Play(0.5f, 0.5f, 50);
    rumble.Play(2.0f, -1.0f, -5);
    EXPECT_FALSE(rumble.HasController());
}
