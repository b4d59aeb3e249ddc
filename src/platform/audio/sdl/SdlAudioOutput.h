#pragma once

#include "platform/audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The sound card through SDL2. Frames are queued from the main thread, kept
// a little ahead of what the device has played.
class SdlAudioOutput final : public AudioOutput {
public:
    // None when no device opens (the reason is logged); sampleRate is the mixer's.
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Update(Mixer& mixer, double elapsedSeconds) override;

private:
    SdlAudioOutput(std::uint32_t device, int sampleRate);

    std::uint32_t device_;
    int sampleRate_;
    std::vector<float> scratch_;
};

// The sound card when there is one, otherwise the null output; a missing
// device is said once in the log and the game runs silently.
std::unique_ptr<AudioOutput> OpenAudioOutput(int sampleRate);

} // namespace platform
