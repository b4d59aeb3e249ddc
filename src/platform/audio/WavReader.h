#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// RIFF WAVE with integer PCM (8, 16, 24 or 32 bits) or 32-bit float samples,
// mono or stereo. Anything else is an error naming what was found.
ClipResult ParseWav(std::span<const std::uint8_t> bytes);
ClipResult ReadWav(const std::filesystem::path& path);

} // namespace platform
