#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Decoded sound: float samples in [-1, 1], interleaved when stereo.
struct AudioClip {
    int sampleRate = 0;
    int channels = 0; // 1 or 2
    std::vector<float> samples;

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// What reading a sound file gave: the clip, or why there is none.
struct ClipResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
};

// A clip from samples already in memory; channels must be 1 or 2 and the
// sample count a whole number of frames, otherwise none.
std::shared_ptr<const AudioClip> MakeClip(int sampleRate, int channels, std::vector<float> samples);

// The same sound at another rate (linear interpolation), so every source of a
// mixer steps one frame per output frame and layers stay aligned to the sample.
AudioClip Resampled(const AudioClip& clip, int sampleRate);

} // namespace platform
