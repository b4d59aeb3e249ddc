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
    destination.SpawnForNetworkPlacement({}, 5, 1, 4.0f);
    destination.PackageLost(c.timeDiff);
    EXPECT_NEAR(destination.AverageDelay(), 4.0f * c.expectedFactor, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Stations, LossSlowdown,
    ::testing::Values(SlowdownCase{61.0f, 1, 1.99f}, SlowdownCase{60.0f, 1, 1.495f}, SlowdownCase{45.0f, 1, 1.495f},
        SlowdownCase{45.0f, 50, 1.25f}, SlowdownCase{30.0f, 1, 1.2475f}, SlowdownCase{61.0f, 100, 1.0f},
        SlowdownCase{61.0f, 250, 1.0f}));

} // namespace
} // namespace drovenne::test
