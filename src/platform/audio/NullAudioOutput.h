#pragma once

#include "platform/audio/AudioOutput.h"

#include <vector>

namespace platform {

// No device: renders and drops the frames the elapsed time is worth at the
// mixer's rate, so positions, fades and loop ends advance as with a sound card.
class NullAudioOutput final : public AudioOutput {
public:
    void Update(Mixer& mixer, double elapsedSeconds) override;

private:
    double pendingFrames_ = 0.0; // the fraction of a frame not yet rendered
    std::vector<float> scratch_;
};

} // namespace platform
