#pragma once

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

#include <string>
#include <utility>

namespace drovenne {

// A particle effect as the game drives it: shown or hidden, playing for its
// authored duration on the engine clock, and the particle count of its first
// burst. Showing it starts it, the way authored effects play on wake.
class ParticleEffect {
public:
    ParticleEffect(std::string name, float playDuration) : object(std::move(name)), duration(playDuration) { }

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
        startTime = platform::Time::Now();
    }
    void Stop() { isPlaying = false; }
    bool IsPlaying() const { return isPlaying && platform::Time::Now() - startTime < duration; }

    int FirstBurstCount() const { return firstBurstCount; }
    void SetFirstBurstCount(int count) { firstBurstCount = count; }

private:
    platform::SceneObject object;
    float duration;
    double startTime = 0.0;
    bool isPlaying = false;
    int firstBurstCount = 0;
};

} // namespace drovenne
