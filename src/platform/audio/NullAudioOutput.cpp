/*
 * Turns elapsed time into whole frames and has the mixer render them into a scratch buffer that is
 * never played.
 */
#include "platform/audio/NullAudioOutput.h"

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void NullAudioOutput::Update(Mixer& mixer, double elapsedSeconds)
{
    if (elapsedSeconds <= 0.0) {
        return;
    }
    // At 48000 Hz, 0.01667 s is 800.16 frames: 800 are rendered and 0.16 waits for the next call.
    pendingFrames_ += elapsedSeconds * mixer.SampleRate();
    auto frames = static_cast<std::size_t>(std::floor(pendingFrames_));
    pendingFrames_ -= static_cast<double>(frames);
    scratch_.resize(Mixer::kBlockFrames * 8 * 2);
    while (frames > 0) {
        const std::size_t chunk = std::min(frames, scratch_.size() / 2);
        mixer.Render(scratch_, chunk);
        frames -= chunk;
    }
}

} // namespace platform
