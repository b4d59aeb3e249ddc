#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// Ogg Vorbis, mono or stereo, decoded whole; the length is exact to the
// sample, so clips of the same length stay the same length. Anything else is
// an error naming what was found.
ClipResult ParseOgg(std::span<const std::uint8_t> bytes);
ClipResult ReadOgg(const std::filesystem::path& path);

// A WAV or Ogg Vorbis file, told apart by its extension.
ClipResult ReadSoundFile(const std::filesystem::path& path);

} // namespace platform
