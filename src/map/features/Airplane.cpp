/*
 * Flies an airplane round a closed circuit whose position is a pure function of flight time. The
 * constructor lays out the end times of the five legs, and PositionAt and SpeedAt pick the leg by
 * comparing against them. Update advances the flight time by the current speed, takes the speed
 * for the next frame from SpeedAt, and turns the model along the move it has just made.
 */
#include "map/features/Airplane.h"

#include <glm/common.hpp>
#include <glm/ext/quaternion_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

namespace drovenne {
namespace {

constexpr glm::vec3 Up(0.0F, 1.0F, 0.0F);
// The leg is twice TakeoffLength, 40 units, so here as on the other legs one unit of flight time
// covers one unit of ground.
constexpr float StraightLegTime = 40.0F;
// Speed ramps take the first and the last quarter of the runway.
constexpr float RampFraction = 0.25F;

// The first numbers must rise, as Evaluate takes the first key at or past u.
constexpr glm::vec2 TakeoffKeys[] = {
    {0.0F, 0.0F},
    {0.3F, 0.0F},
    {0.45F, 0.1F},
    {0.6F, 0.3F},
    {0.75F, 0.58F},
    {0.85F, 0.8F},
    {0.95F, 0.97F},
    {1.0F, 1.0F},
};

float InverseLerp(float from, float to, float value) { return (value - from) / (to - from); }

glm::vec3 OnTurn(glm::vec3 centre, float radius, float degrees)
{
    const float angle = glm::radians(degrees);
    return centre + radius * glm::vec3(std::cos(angle), 0.0F, std::sin(angle));
}

} // namespace

// Outside the keys the end values hold. For u = 0.525 the take-off keys around it are 0.45 and
// 0.6, so the result is halfway between 0.1 and 0.3, which is 0.2.
float FlightCurve::Evaluate(float u) const
{
    if (keys.empty()) {
        return 0.0F;
    }
    if (u <= keys.front().x) {
        return keys.front().y;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (u <= keys[i].x) {
            return glm::mix(keys[i - 1].y, keys[i].y, InverseLerp(keys[i - 1].x, keys[i].x, u));
        }
    }
    return keys.back().y;
}

FlightCurve FlightCurve::Takeoff() { return FlightCurve{TakeoffKeys}; }

// With the default radius of 12 a half turn lasts about 37.7, so the legs end near 20, 57.7, 97.7,
// 135.4 and 155.4.
Airplane::Airplane(float circuitRadius, float cruisingHeight) : radius(circuitRadius), maxHeight(cruisingHeight)
{
    const float halfTurn = glm::pi<float>() * radius;
    timers[0] = TakeoffLength;
    timers[1] = timers[0] + halfTurn;
    timers[2] = timers[1] + StraightLegTime;
    timers[3] = timers[2] + halfTurn;
    timers[4] = timers[3] + TakeoffLength;
    flightFrame.localScale = glm::vec3(FlightFrameScale);
    object.SetParent(&flightFrame);
    // Must come after the timers are set: with the first still 0, PositionAt would divide 0 by 0.
    OnEnable();
}

void Airplane::OnEnable()
{
    speed = SlowSpeed;
    currentT = 0.0F;
    // Starting from the runway's start, the first move faces along it.
    lastPos = PositionAt(0.0F);
    object.localPosition = lastPos;
    object.localRotation = glm::quatLookAtLH(glm::vec3(1.0F, 0.0F, 0.0F), Up);
}

void Airplane::Update(float smoothDeltaTime)
{
    // At cruising speed this is 4 units of flight time a second, at the slow speed 0.2. The pause
    // after landing is counted in the same time, so at about the slow speed it lasts some 2.5
    // seconds.
    currentT += 2.0F * smoothDeltaTime * speed;
    if (currentT < timers[4]) {
        speed = SpeedAt(currentT).value_or(speed);
        const glm::vec3 position = PositionAt(currentT);
        // Without a move there is no direction, and normalizing a zero vector would spoil the
        // rotation.
        if (position != lastPos) {
            object.localRotation = glm::quatLookAtLH(glm::normalize(position - lastPos), Up);
        }
        object.localPosition = position;
        lastPos = position;
    } else if (currentT >= timers[4] + PauseAfterLanding) {
        OnEnable();
    }
}

glm::vec3 Airplane::PositionAt(float t) const
{
    const float h = maxHeight;
    const float r = radius;
    if (t <= timers[0]) {
        const float u = t / timers[0];
        return {TakeoffLength * u, GroundHeight + ClimbHeight * takeoffCurve.Evaluate(u), 0.0F};
    }
    // The turn runs from z = 0 at 90 degrees, through the farthest x at 0, to z = -2r at -90,
    // where the straight leg begins. The default cruising height equals GroundHeight plus
    // ClimbHeight, so the climb joins it without a step.
    if (t <= timers[1]) {
        const float degrees = glm::mix(90.0F, -90.0F, InverseLerp(timers[0], timers[1], t));
        return OnTurn(glm::vec3(TakeoffLength, h, -r), r, degrees);
    }
    if (t <= timers[2]) {
        return glm::mix(glm::vec3(TakeoffLength, h, -2.0F * r), glm::vec3(-TakeoffLength, h, -2.0F * r),
            InverseLerp(timers[1], timers[2], t));
    }
    if (t <= timers[3]) {
        const float degrees = glm::mix(-90.0F, -270.0F, InverseLerp(timers[2], timers[3], t));
        return OnTurn(glm::vec3(-TakeoffLength, h, -r), r, degrees);
    }
    // Landing is the take-off curve read backwards, while x runs from -TakeoffLength to 0, the
    // point where the next take-off starts.
    if (t <= timers[4]) {
        const float u = InverseLerp(timers[3], timers[4], t);
        return {-TakeoffLength + TakeoffLength * u, GroundHeight + ClimbHeight * takeoffCurve.Evaluate(1.0F - u), 0.0F};
    }
    return {0.0F, GroundHeight, 0.0F};
}

// At t = 2.5 the airplane is an eighth along the run, half of the ramp, so the speed is 1.05. Past
// the ramp there is no value and Update keeps the last speed.
std::optional<float> Airplane::SpeedAt(float t) const
{
    if (t <= timers[0]) {
        const float u = t / timers[0];
        if (u <= RampFraction) {
            return glm::mix(SlowSpeed, CruiseSpeed, u / RampFraction);
        }
    } else if (t > timers[3] && t <= timers[4]) {
        const float u = InverseLerp(timers[3], timers[4], t);
        if (u > 1.0F - RampFraction) {
            return glm::mix(CruiseSpeed, SlowSpeed, (u - (1.0F - RampFraction)) / RampFraction);
        }
    }
    return std::nullopt;
}

} // namespace drovenne
