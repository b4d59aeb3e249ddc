#pragma once

namespace platform {

class Mixer;

// Where the mixer's sound goes. The frame loop calls Update once a frame on
// the main thread; the output renders what its device or clock has used up,
// so the mixer and its sources never run on another thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Update(Mixer& mixer, double elapsedSeconds) = 0;
};

} // namespace platform
