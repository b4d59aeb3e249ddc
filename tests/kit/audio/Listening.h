#pragma once

#include "kit/audio/ISoundSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace audiotest {

constexpr int kRate = platform::Mixer::kDefaultSampleRate;
constexpr float kFrameTime = 1.0F / 60.0F;

struct Switches final : pebblekit::ISoundSettings {
    bool music = true;
    bool effects = true;
    bool IsMusicOn() const override { return music; }
    bool IsEffectsOn() const override { return effects; }
};

inline std::shared_ptr<const platform::AudioClip> Constant(float value, double seconds)
{
    return platform::MakeClip(kRate, 1, std::vector<float>(static_cast<std::size_t>(seconds * kRate), value));
}

// What the player hears over the next seconds, frame by frame: the frame's
// logic (update) first, then the frame's worth of sound. The left channel.
inline std::vector<float> Listen(platform::Mixer& mixer, double seconds, const std::function<void(float)>& update)
{
    const auto frames = static_cast<long>(std::lround(seconds / kFrameTime));
    const auto perFrame = static_cast<std::size_t>(kRate / 60);
    std::vector<float> stereo(perFrame * 2);
    std::vector<float> left;
    left.reserve(static_cast<std::size_t>(frames) * perFrame);
    for (long f = 0; f < frames; ++f) {
        update(kFrameTime);
        mixer.Render(stereo, perFrame);
        for (std::size_t i = 0; i < perFrame; ++i) {
            left.push_back(stereo[i * 2]);
        }
    }
    return left;
}

// Seconds from the start until the level first reaches target; -1 for never.
inline double SecondsUntil(const std::vector<float>& samples, float target, bool isFalling)
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (isFalling ? samples[i] <= target : samples[i] >= target) {
            return static_cast<double>(i + 1) / kRate;
        }
    }
    return -1.0;
}

} // namespace audiotest
