/*
 * Checks how much a lost parcel lengthens a destination's average delay, by the loss's time
 * difference and the current day.
 */
#include "map/stations/Destination.h"
#include "map/stations/StationsFixture.h"

namespace drovenne::test {
namespace {

struct SlowdownCase {
    float timeDiff;
    int day;
    float expectedFactor;
};

class LossSlowdown : public StationsTest, public ::testing::WithParamInterface<SlowdownCase> { };

TEST_P(LossSlowdown, ALossStretchesTheDelayLessAsTheDaysGoBy)
{
    const SlowdownCase c = GetParam();
    Game().SetDAY(c.day);
    Destination destination{context};
    destination.Init(host);
    destination.SpawnForNetworkPlacement({}, 5, 1, 4.0F);
    destination.PackageLost(c.timeDiff);
    EXPECT_NEAR(destination.AverageDelay(), 4.0F * c.expectedFactor, 1e-5F);
}

// The factors fit 1 + share x (1 - day / 100), with a share of 1 above 60, 0.5 at 45 and 60, and
// 0.25 at 30. Day 50 at 45 gives 1 + 0.5 x 0.5 = 1.25. From day 100 the factor stays at 1.
INSTANTIATE_TEST_SUITE_P(Stations, LossSlowdown,
    ::testing::Values(SlowdownCase{61.0F, 1, 1.99F}, SlowdownCase{60.0F, 1, 1.495F}, SlowdownCase{45.0F, 1, 1.495F},
        SlowdownCase{45.0F, 50, 1.25F}, SlowdownCase{30.0F, 1, 1.2475F}, SlowdownCase{61.0F, 100, 1.0F},
        SlowdownCase{61.0F, 250, 1.0F}));

} // namespace
} // namespace drovenne::test
