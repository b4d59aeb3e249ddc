#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace platform {

// What reading a WAV gave: the clip, or why there is none.
struct WavResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
};

// RIFF WAVE with integer PCM (8, 16, 24 or 32 bits) or 32-bit float samples,
// mono or stereo. Anything else is an error naming what was found.
WavResult ParseWav(std::span<const std::uint8_t> bytes);
WavResult ReadWav(const std::filesystem::path& path);

} // namespace platform
