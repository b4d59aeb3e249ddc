/*
 * Makes checked clips of interleaved mono or stereo samples and converts them to another sample
 * rate by linear interpolation.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<const AudioClip> MakeClip(int sampleRate, int channels, std::vector<float> samples)
{
    // The channel test comes first, so the remainder is never taken by zero. Empty samples pass
    // and give a clip with no frames.
    if (sampleRate <= 0 || (channels != 1 && channels != 2) ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        return nullptr;
    }
    return std::make_shared<const AudioClip>(AudioClip{sampleRate, channels, std::move(samples)});
}

AudioClip Resampled(const AudioClip& clip, int sampleRate)
{
    // An empty clip returns as it is, old rate included; going on would make inFrames - 1 wrap
    // around.
    if (clip.sampleRate == sampleRate || clip.Frames() == 0) {
        return clip;
    }
    const std::size_t inFrames = clip.Frames();
    const auto outFrames =
        static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * sampleRate / clip.sampleRate));
    const auto channels = static_cast<std::size_t>(clip.channels);
    AudioClip out{sampleRate, clip.channels, std::vector<float>(outFrames * channels)};
    const double step = static_cast<double>(clip.sampleRate) / sampleRate;
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double at = static_cast<double>(frame) * step;
        const auto first = std::min(static_cast<std::size_t>(at), inFrames - 1);
        // From 4 frames at 100 Hz to 200 Hz, step is 0.5: output frame 3 lies halfway between
        // inputs 1 and 2, while frame 7 falls at 3.5 and repeats the last input.
        const std::size_t second = std::min(first + 1, inFrames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(first));
        for (std::size_t c = 0; c < channels; ++c) {
            const float a = clip.samples[first * channels + c];
            const float b = clip.samples[second * channels + c];
            out.samples[frame * channels + c] = a + (b - a) * t;
        }
    }
    return out;
}

} // namespace platform
