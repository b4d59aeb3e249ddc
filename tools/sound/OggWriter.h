#pragma once

#include "FluidRender.h"

#include <filesystem>

namespace soundtool {

// Ogg Vorbis at the quality given (-0.1 to 1), mono (the channels' mean) or
// stereo, with a fixed stream serial so the same sound writes the same
// bytes. Throws std::runtime_error when encoding or writing fails.
void WriteOgg(const std::filesystem::path& file, const Stereo& sound, int channels, int sampleRate, float quality);

} // namespace soundtool
