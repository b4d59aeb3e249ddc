#include "map/stations/PackageWait.h"

#include <gtest/gtest.h>

#include <vector>

namespace drovenne {
namespace {

struct WaitCase {
    const char* name;
    float averageDelay;
    std::vector<float> realAcceptDelays;
    float difficulty;
    PackageWait expected;
};

class GenerationWait : public ::testing::TestWithParam<WaitCase> { };

TEST_P(GenerationWait, FollowsTheConnectionsAndNarrowsWithDifficulty)
{
    const WaitCase& c = GetParam();
    const PackageWait wait = GetPackageWait(c.averageDelay, c.realAcceptDelays, c.difficulty);
    EXPECT_NEAR(wait.averageDelay, c.expected.averageDelay, 1e-5f);
    EXPECT_NEAR(wait.shortest, c.expected.shortest, 1e-5f);
    EXPECT_NEAR(wait.longest, c.expected.longest, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Stations, GenerationWait,
    ::testing::Values(
        // Falls a tenth of the way towards the connection's pace: [c, 3c] when new.
        WaitCase{"JustPlaced", 5.0f, {2.5f}, 0.0f, {4.75f, 4.75f, 14.25f}},
        WaitCase{"AtMaxDifficulty", 2.5f, {2.5f}, 1.0f, {2.5f, 1.25f, 2.9f}},
        WaitCase{"HalfwayThere", 2.5f, {2.5f}, 0.5f, {2.5f, 1.875f, 5.2f}},
        // (2.5 + 1.25) / 2 / 2, above the old delay: taken at once.
        WaitCase{"TwoConnectionsRiseAtOnce", 0.5f, {2.5f, 1.25f}, 0.0f, {0.9375f, 0.9375f, 2.8125f}},
        WaitCase{"TwoConnectionsFallSlowly", 5.0f, {2.5f, 1.25f}, 0.0f, {4.59375f, 4.59375f, 13.78125f}},
        WaitCase{"SlowerConnectionRisesAtOnce", 1.0f, {2.5f}, 0.0f, {2.5f, 2.5f, 7.5f}}),
    [](const ::testing::TestParamInfo<WaitCase>& param) { return param.param.name; });

TEST(GenerationDifficulty, ClimbsFromPlacementToTheLevelsMaximum)
{
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(100.0f, 100.0f, 1800.0f), 0.0f);
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(1000.0f, 100.0f, 1800.0f), 0.5f);
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(5000.0f, 100.0f, 1800.0f), 1.0f);
    // A station added at a later saved time than the clock shows is still new.
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(50.0f, 100.0f, 1800.0f), 0.0f);
    // A level without a ramp is at its hardest at once, rather than dividing by zero.
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(0.0f, 0.0f, 0.0f), 1.0f);
}

} // namespace
} // namespace drovenne
