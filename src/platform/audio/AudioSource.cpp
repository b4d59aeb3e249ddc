#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace platform {

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0F, 1.0F); }

} // namespace platform
