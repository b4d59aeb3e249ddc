#pragma once

#include "kit/audio/GameplayAudio.h"
#include "kit/audio/RadioData.h"

#include <filesystem>

namespace drovenne {

// The authored sounds: the effects and ambience, and the four layers of the
// game music, with their clips decoded.
struct SoundTable {
    pebblekit::RadioData radio;
    pebblekit::GameMusicClips music;
};

// audio/sounds.json under the asset folder and the clips it names beside it.
// Throws DataError naming the file, the member and the problem: an unknown
// or repeated kind, a clip that does not read, music layers of different
// lengths.
SoundTable LoadSoundTable(const std::filesystem::path& assetDir);

} // namespace drovenne
