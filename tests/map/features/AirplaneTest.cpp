/*
 * Checks the airplane's circuit at three levels. PositionAt and SpeedAt are asked directly about
 * points on the flight, Update is stepped frame by frame to see the plane move, turn and start
 * again, and an airport Decoration is shown and hidden to see it drive the plane it owns. The five
 * timers split the flight into take-off, turn, straight, turn and landing, and the other tests
 * place their samples relative to them.
 */
#include "map/features/Airplane.h"

#include "map/features/Decoration.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace drovenne {
namespace {

// One frame at 60 frames a second.
constexpr float kFrame = 1.0F / 60.0F;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4F)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The timers are running totals of leg length. Take-off is 20 units, each turn is a half circle of
// radius 12 (12 * pi = 37.699) and the straight back is 40, so the sums go 20, 57.699, 97.699,
// 135.398 and, after 20 more for landing, 155.398.
TEST(AirplaneTest, TimersFollowTheCircuitRadius)
{
    const Airplane plane;
    const float expected[] = {20.0F, 57.699F, 97.699F, 135.398F, 155.398F};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(plane.Timers()[static_cast<std::size_t>(i)], expected[i], 1e-3F) << i;
    }
}

TEST(AirplaneTest, TheFlightIsOneUnbrokenPathWithinItsHeights)
{
    const Airplane plane;
    const auto& t = plane.Timers();
    // Each leg starts where the last one ended.
    ExpectNear(plane.PositionAt(0.0F), {0.0F, 0.25F, 0.0F});
    ExpectNear(plane.PositionAt(t[0]), {20.0F, 4.25F, 0.0F});
    ExpectNear(plane.PositionAt(t[1]), {20.0F, 4.25F, -24.0F});
    ExpectNear(plane.PositionAt(t[2]), {-20.0F, 4.25F, -24.0F});
    ExpectNear(plane.PositionAt(t[3]), {-20.0F, 4.25F, 0.0F});
    ExpectNear(plane.PositionAt(t[4]), {0.0F, 0.25F, 0.0F});
    ExpectNear(plane.PositionAt(t[4] + 1.0F), {0.0F, 0.25F, 0.0F});
    // The turns swing out beyond the runway's ends.
    ExpectNear(plane.PositionAt(0.5F * (t[0] + t[1])), {32.0F, 4.25F, -12.0F});
    ExpectNear(plane.PositionAt(0.5F * (t[2] + t[3])), {-32.0F, 4.25F, -12.0F});

    // A jump between two legs would show up as a step far longer than the time that passed. The
    // climb makes the path a little longer than its flight time, hence the limit of twice the
    // step. The loop runs one unit past the end to cover the wait on the runway too.
    constexpr float step = 0.01F;
    glm::vec3 previous = plane.PositionAt(0.0F);
    for (float time = step; time <= t[4] + 1.0F; time += step) {
        const glm::vec3 position = plane.PositionAt(time);
        ASSERT_LT(glm::distance(position, previous), 2.0F * step) << time;
        ASSERT_GE(position.y, 0.25F - 1e-5F) << time;
        ASSERT_LE(position.y, plane.MaxHeight() + 1e-5F) << time;
        previous = position;
    }
    // It rolls along the runway before lifting off.
    EXPECT_FLOAT_EQ(plane.PositionAt(0.2F * t[0]).y, 0.25F);
    EXPECT_GT(plane.PositionAt(0.5F * t[0]).y, 0.25F);
}

// SpeedAt has a value only on the ground: the first quarter of take-off and the last quarter of
// landing. Each is checked at its middle, halfway between 0.1 and 2.0, which is 1.05. In the air
// it returns no value.
TEST(AirplaneTest, ItSpeedsUpOnTheRunwayAndSlowsDownAfterLanding)
{
    const Airplane plane;
    const auto& t = plane.Timers();
    EXPECT_FLOAT_EQ(*plane.SpeedAt(0.0F), 0.1F);
    EXPECT_FLOAT_EQ(*plane.SpeedAt(0.125F * t[0]), 1.05F);
    EXPECT_FLOAT_EQ(*plane.SpeedAt(0.25F * t[0]), 2.0F);
    EXPECT_FALSE(plane.SpeedAt(0.5F * t[0]).has_value());
    EXPECT_FALSE(plane.SpeedAt(t[2]).has_value());
    EXPECT_FALSE(plane.SpeedAt(t[3] + 0.5F * (t[4] - t[3])).has_value());
    EXPECT_NEAR(*plane.SpeedAt(t[3] + 0.875F * (t[4] - t[3])), 1.05F, 1e-4F);
    EXPECT_NEAR(*plane.SpeedAt(t[4]), 0.1F, 1e-4F);
}

TEST(AirplaneTest, FlyingFacesAheadAndStartsAgainAfterLanding)
{
    Airplane plane;
    const auto& t = plane.Timers();
    float previousT = 0.0F;
    float seconds = 0.0F;
    float restartedAfter = 0.0F;
    glm::vec3 last = plane.Object().localPosition;
    // The 300 second limit stops the loop if the plane never restarts. restartedAfter then stays 0
    // and the lower bound after the loop fails.
    while (restartedAfter == 0.0F && seconds < 300.0F) {
        plane.Update(kFrame);
        seconds += kFrame;
        const glm::vec3 position = plane.Object().localPosition;
        // The flight time only falls when a new round begins, and that same frame must already
        // show the starting speed and position.
        if (plane.CurrentT() < previousT) {
            restartedAfter = seconds;
            EXPECT_EQ(plane.CurrentT(), 0.0F);
            EXPECT_EQ(plane.Speed(), 0.1F);
            EXPECT_EQ(position, glm::vec3(0.0F, 0.25F, 0.0F));
            break;
        }
        if (plane.CurrentT() >= t[4]) {
            // Standing on the runway before it goes again.
            EXPECT_EQ(position, last);
        } else if (glm::distance(position, last) > 1e-3F) {
            // The direction of a very short step is mostly rounding error, so only longer ones are
            // compared. The model's nose is its local +z, and 0.999 allows about 2.5 degrees
            // between it and the chord of a turn.
            const glm::vec3 forward = plane.Object().localRotation * glm::vec3(0.0F, 0.0F, 1.0F);
            ASSERT_GT(glm::dot(forward, glm::normalize(position - last)), 0.999F) << plane.CurrentT();
        }
        EXPECT_GE(plane.Speed(), 0.1F);
        EXPECT_LE(plane.Speed(), 2.0F);
        previousT = plane.CurrentT();
        last = position;
    }
    // Mostly at cruising speed: 4 flight units a second over the circuit.
    EXPECT_GT(restartedAfter, t[4] / 4.0F);
    EXPECT_LT(restartedAfter, t[4] / 4.0F + 30.0F);
}

TEST(AirplaneTest, AnAirportCarriesItsFlightAndRestartsItWhenShownAgain)
{
    Decoration airport(DecorationType::Airport, {14, 8});
    ASSERT_NE(airport.Airplane(), nullptr);
    EXPECT_EQ(Decoration(DecorationType::Mall, {4, 4}).Airplane(), nullptr);

    airport.Place({9.5F, -0.2F, -2.0F}, 1);
    const platform::SceneObject& flight = airport.Airplane()->FlightFrame();
    EXPECT_EQ(flight.localPosition, glm::vec3(9.5F, -0.2F, -2.0F));
    // A quarter turn sends the runway along -z.
    ExpectNear(flight.localRotation * glm::vec3(1.0F, 0.0F, 0.0F), {0.0F, 0.0F, -1.0F});
    // The runway, from landing at -20 to take-off at 20, fits the airport's 3.5 units.
    EXPECT_LE(40.0F * Airplane::FlightFrameScale, 14 * 0.25F);

    // Off the map it stands still.
    airport.SetActive(false);
    airport.Update(kFrame);
    EXPECT_EQ(airport.Airplane()->CurrentT(), 0.0F);
    airport.SetActive(true);
    // Ten seconds of frames, enough to leave the start, so that the zero after hiding and showing
    // proves a reset.
    for (int i = 0; i < 600; ++i) {
        airport.Update(kFrame);
    }
    EXPECT_GT(airport.Airplane()->CurrentT(), 0.0F);
    airport.SetActive(false);
    airport.SetActive(true);
    EXPECT_EQ(airport.Airplane()->CurrentT(), 0.0F);
    EXPECT_EQ(airport.Airplane()->Object().localPosition, glm::vec3(0.0F, 0.25F, 0.0F));
}

} // namespace
} // namespace drovenne
