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
    EXPECT_NEAR(wait.averageDelay, c.expected.averageDelay, 1e-5F);
    EXPECT_NEAR(wait.shortest, c.expected.shortest, 1e-5F);
    EXPECT_NEAR(wait.longest, c.expected.longest, 1e-5F);
}

INSTANTIATE_TEST_SUITE_P(Stations, GenerationWait,
    ::testing::Values(
        // Falls a tenth of the way towards the connection's pace: [c, 3c] when new.
        WaitCase{"JustPlaced", 5.0F, {2.5F}, 0.0F, {4.75F, 4.75F, 14.25F}},
        WaitCase{"AtMaxDifficulty", 2.5F, {2.5F}, 1.0F, {2.5F, 1.25F, 2.9F}},
        WaitCase{"HalfwayThere", 2.5F, {2.5F}, 0.5F, {2.5F, 1.875F, 5.2F}},
        // (2.5 + 1.25) / 2 / 2, above the old delay: taken at once.
        WaitCase{"TwoConnectionsRiseAtOnce", 0.5F, {2.5F, 1.25F}, 0.0F, {0.9375F, 0.9375F, 2.8125F}},
        WaitCase{"TwoConnectionsFallSlowly", 5.0F, {2.5F, 1.25F}, 0.0F, {4.59375F, 4.59375F, 13.78125F}},
        WaitCase{"SlowerConnectionRisesAtOnce", 1.0F, {2.5F}, 0.0F, {2.5F, 2.5F, 7.5F}}),
    [](const ::testing::TestParamInfo<WaitCase>& param) { return param.param.name; });

TEST(GenerationDifficulty, ClimbsFromPlacementToTheLevelsMaximum)
{
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(100.0F, 100.0F, 1800.0F), 0.0F);
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(1000.0F, 100.0F, 1800.0F), 0.5F);
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(5000.0F, 100.0F, 1800.0F), 1.0F);
    // A station added at a later saved time than the clock shows is still new.
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(50.0F, 100.0F, 1800.0F), 0.0F);
    // A level without a ramp is at its hardest at once, rather than dividing by zero.
    EXPECT_FLOAT_EQ(GetGenerationDifficulty(0.0F, 0.0F, 0.0F), 1.0F);
}

} // namespace
} // namespace drovenne
