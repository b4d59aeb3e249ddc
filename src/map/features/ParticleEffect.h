#pragma once

#include "platform/core/EngineClock.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <utility>

namespace drovenne {

// A particle effect as the game drives it: shown or hidden, playing for its
// authored duration on the game's engine clock, and the particle count of its first
// burst. Showing it starts it, the way authored effects play on wake. An
// effect with an emission rate keeps making particles until the rate drops to
// zero; the last of them then live out the duration.
class ParticleEffect {
public:
    ParticleEffect(const platform::EngineClock& engineClock, std::string name, float playDuration)
        : clock(engineClock), object(std::move(name)), duration(playDuration)
    {
    }

    platform::SceneObject& Object() { return object; }
    const platform::SceneObject& Object() const { return object; }

    void SetActive(bool isActive)
    {
        object.SetActive(isActive);
        if (isActive) {
            Play();
        } else {
            Stop();
        }
    }
    void Play()
    {
        isPlaying = true;
        startTime = clock.Now();
    }
    void Stop() { isPlaying = false; }
    bool IsPlaying() const { return isPlaying && (emissionRate > 0.0F || clock.Now() - startTime < duration); }

    float EmissionRate() const { return emissionRate; }
    void SetEmissionRate(float rate)
    {
        if (emissionRate > 0.0F && rate <= 0.0F) {
            startTime = clock.Now();
        }
        emissionRate = rate;
    }
    glm::vec4 StartColor() const { return startColor; }
    void SetStartColor(glm::vec4 colour) { startColor = colour; }
    // The emitter shape's scale.
    glm::vec3 ShapeScale() const { return shapeScale; }
    void SetShapeScale(glm::vec3 scale) { shapeScale = scale; }

    int FirstBurstCount() const { return firstBurstCount; }
    void SetFirstBurstCount(int count) { firstBurstCount = count; }

private:
    const platform::EngineClock& clock;
    platform::SceneObject object;
    float duration;
    double startTime = 0.0;
    bool isPlaying = false;
    int firstBurstCount = 0;
    float emissionRate = 0.0F;
    glm::vec4 startColor{1.0F};
    glm::vec3 shapeScale{1.0F};
};

} // namespace drovenne
