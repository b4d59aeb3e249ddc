#pragma once

#include "platform/scene/SceneObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <span>

namespace drovenne {

// How high the airplane is, from 0 on the runway to 1 at cruising height,
// as a fraction u of the take-off run; linear between the keys.
struct FlightCurve {
    std::span<const glm::vec2> keys;

    float Evaluate(float u) const;
    // Rolls along the runway first, lifts off past a quarter of the run and
    // levels out gently at the top.
    static FlightCurve Takeoff();
};

// The airplane of an airport: it takes off along the runway, flies a
// racetrack circuit of two half turns and two straight legs, lands and
// starts again, on the engine clock. Positions are in the flight frame,
// which sits on the airport and scales the circuit to it.
class Airplane {
public:
    // Brings the runway, 40 flight units from landing to take-off, onto the
    // airport's 3.5-unit strip.
    static constexpr float FlightFrameScale = 0.085F;
    static constexpr float TakeoffLength = 20.0F;
    static constexpr float GroundHeight = 0.25F;
    static constexpr float ClimbHeight = 4.0F;
    static constexpr float SlowSpeed = 0.1F;
    static constexpr float CruiseSpeed = 2.0F;
    // How long it stands on the runway after landing.
    static constexpr float PauseAfterLanding = 0.5F;

    explicit Airplane(float circuitRadius = 12.0F, float cruisingHeight = 4.25F);

    // Back to the start of the runway: on enable and after every landing.
    void OnEnable();
    // One frame, by the smoothed engine frame time.
    void Update(float smoothDeltaTime);

    // Where the airplane is at flight time t.
    glm::vec3 PositionAt(float t) const;
    // The speed set at flight time t while it speeds up on the runway or
    // slows down after touching down; none while it cruises.
    std::optional<float> SpeedAt(float t) const;

    // Its parent sits on the airport; the airplane's model is drawn at Object().
    platform::SceneObject& FlightFrame() { return flightFrame; }
    const platform::SceneObject& FlightFrame() const { return flightFrame; }
    const platform::SceneObject& Object() const { return object; }
    // Ends of take-off, first turn, straight leg, second turn and landing.
    const std::array<float, 5>& Timers() const { return timers; }
    float CurrentT() const { return currentT; }
    float Speed() const { return speed; }
    float Radius() const { return radius; }
    float MaxHeight() const { return maxHeight; }

private:
    float radius;
    float maxHeight;
    FlightCurve takeoffCurve = FlightCurve::Takeoff();
    std::array<float, 5> timers{};
    float currentT = 0.0F;
    float speed = SlowSpeed;
    glm::vec3 lastPos{0.0F};
    platform::SceneObject flightFrame{"AirplaneFlight"};
    platform::SceneObject object{"Airplane"};
};

} // namespace drovenne
