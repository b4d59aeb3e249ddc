#include "map/features/Airplane.h"

#include "map/features/Decoration.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace drovenne {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(AirplaneTest, TimersFollowTheCircuitRadius)
{
    const Airplane plane;
    const float expected[] = {20.0f, 57.699f, 97.699f, 135.398f, 155.398f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(plane.Timers()[static_cast<std::size_t>(i)], expected[i], 1e-3f) << i;
    }
}

TEST(AirplaneTest, TheFlightIsOneUnbrokenPathWithinItsHeights)
{
    const Airplane plane;
    const auto& t = plane.Timers();
    // Each leg starts where the last one ended.
    ExpectNear(plane.PositionAt(0.0f), {0.0f, 0.25f, 0.0f});
    ExpectNear(plane.PositionAt(t[0]), {20.0f, 4.25f, 0.0f});
    ExpectNear(plane.PositionAt(t[1]), {20.0f, 4.25f, -24.0f});
    ExpectNear(plane.PositionAt(t[2]), {-20.0f, 4.25f, -24.0f});
    ExpectNear(plane.PositionAt(t[3]), {-20.0f, 4.25f, 0.0f});
    ExpectNear(plane.PositionAt(t[4]), {0.0f, 0.25f, 0.0f});
    ExpectNear(plane.PositionAt(t[4] + 1.0f), {0.0f, 0.25f, 0.0f});
    // The turns swing out beyond the runway's ends.
    ExpectNear(plane.PositionAt(0.5f * (t[0] + t[1])), {32.0f, 4.25f, -12.0f});
    ExpectNear(plane.PositionAt(0.5f * (t[2] + t[3])), {-32.0f, 4.25f, -12.0f});

    constexpr float step = 0.01f;
    glm::vec3 previous = plane.PositionAt(0.0f);
    for (float time = step; time <= t[4] + 1.0f; time += step) {
        const glm::vec3 position = plane.PositionAt(time);
        ASSERT_LT(glm::distance(position, previous), 2.0f * step) << time;
        ASSERT_GE(position.y, 0.25f - 1e-5f) << time;
        ASSERT_LE(position.y, plane.MaxHeight() + 1e-5f) << time;
        previous = position;
    }
    // It rolls along the runway before lifting off.
    EXPECT_FLOAT_EQ(plane.PositionAt(0.2f * t[0]).y, 0.25f);
    EXPECT_GT(plane.PositionAt(0.5f * t[0]).y, 0.25f);
}

TEST(AirplaneTest, ItSpeedsUpOnTheRunwayAndSlowsDownAfterLanding)
{
    const Airplane plane;
    const auto& t = plane.Timers();
    EXPECT_FLOAT_EQ(*plane.SpeedAt(0.0f), 0.1f);
    EXPECT_FLOAT_EQ(*plane.SpeedAt(0.125f * t[0]), 1.05f);
    EXPECT_FLOAT_EQ(*plane.SpeedAt(0.25f * t[0]), 2.0f);
    EXPECT_FALSE(plane.SpeedAt(0.5f * t[0]).has_value());
    EXPECT_FALSE(plane.SpeedAt(t[2]).has_value());
    EXPECT_FALSE(plane.SpeedAt(t[3] + 0.5f * (t[4] - t[3])).has_value());
    EXPECT_NEAR(*plane.SpeedAt(t[3] + 0.875f * (t[4] - t[3])), 1.05f, 1e-4f);
    EXPECT_NEAR(*plane.SpeedAt(t[4]), 0.1f, 1e-4f);
}

TEST(AirplaneTest, FlyingFacesAheadAndStartsAgainAfterLanding)
{
    Airplane plane;
    const auto& t = plane.Timers();
    float previousT = 0.0f;
    float seconds = 0.0f;
    float restartedAfter = 0.0f;
    glm::vec3 last = plane.Object().localPosition;
    while (restartedAfter == 0.0f && seconds < 300.0f) {
        plane.Update(kFrame);
        seconds += kFrame;
        const glm::vec3 position = plane.Object().localPosition;
        if (plane.CurrentT() < previousT) {
            restartedAfter = seconds;
            EXPECT_EQ(plane.CurrentT(), 0.0f);
            EXPECT_EQ(plane.Speed(), 0.1f);
            EXPECT_EQ(position, glm::vec3(0.0f, 0.25f, 0.0f));
            break;
        }
        if (plane.CurrentT() >= t[4]) {
            // Standing on the runway before it goes again.
            EXPECT_EQ(position, last);
        } else if (glm::distance(position, last) > 1e-3f) {
            const glm::vec3 forward = plane.Object().localRotation * glm::vec3(0.0f, 0.0f, 1.0f);
            ASSERT_GT(glm::dot(forward, glm::normalize(position - last)), 0.999f) << plane.CurrentT();
        }
        EXPECT_GE(plane.Speed(), 0.1f);
        EXPECT_LE(plane.Speed(), 2.0f);
        previousT = plane.CurrentT();
        last = position;
    }
    // Mostly at cruising speed: 4 flight units a second over the circuit.
    EXPECT_GT(restartedAfter, t[4] / 4.0f);
    EXPECT_LT(restartedAfter, t[4] / 4.0f + 30.0f);
}

TEST(AirplaneTest, AnAirportCarriesItsFlightAndRestartsItWhenShownAgain)
{
    Decoration airport(DecorationType::Airport, {14, 8});
    ASSERT_NE(airport.Airplane(), nullptr);
    EXPECT_EQ(Decoration(DecorationType::Mall, {4, 4}).Airplane(), nullptr);

    airport.Place({9.5f, -0.2f, -2.0f}, 1);
    const platform::SceneObject& flight = airport.Airplane()->FlightFrame();
    EXPECT_EQ(flight.localPosition, glm::vec3(9.5f, -0.2f, -2.0f));
    // A quarter turn sends the runway along -z.
    ExpectNear(flight.localRotation * glm::vec3(1.0f, 0.0f, 0.0f), {0.0f, 0.0f, -1.0f});
    // The runway, from landing at -20 to take-off at 20, fits the airport's 3.5 units.
    EXPECT_LE(40.0f * Airplane::FlightFrameScale, 14 * 0.25f);

    // Off the map it stands still.
    airport.SetActive(false);
    airport.Update(kFrame);
    EXPECT_EQ(airport.Airplane()->CurrentT(), 0.0f);
    airport.SetActive(true);
    for (int i = 0; i < 600; ++i) {
        airport.Update(kFrame);
    }
    EXPECT_GT(airport.Airplane()->CurrentT(), 0.0f);
    airport.SetActive(false);
    airport.SetActive(true);
    EXPECT_EQ(airport.Airplane()->CurrentT(), 0.0f);
    EXPECT_EQ(airport.Airplane()->Object().localPosition, glm::vec3(0.0f, 0.25f, 0.0f));
}

} // namespace
} // namespace drovenne
