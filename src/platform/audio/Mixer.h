#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerGroup.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// The software mixer: sources play through groups under "Master" into one
// interleaved stereo float stream. Everything runs on the caller's thread;
// an output calls Render for the frames its device (or the clock) asks for.
// All sources step on one sample clock, so sources started or paused between
// the same two renders stay aligned to the sample.
class Mixer {
public:
    static constexpr int kDefaultSampleRate = 48000;
    // Gains ramp over one block: about 5 ms at 48 kHz.
    static constexpr std::size_t kBlockFrames = 256;

    explicit Mixer(int sampleRate = kDefaultSampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return sampleRate_; }
    MixerGroup& Master() { return *groups_.front(); }

    // A group under parent (Master when none). Names are the exposed volume
    // parameters, so each must be new; a taken name gives none.
    MixerGroup* AddGroup(std::string_view name, MixerGroup* parent = nullptr);
    MixerGroup* FindGroup(std::string_view name);

    // The named volume parameters in decibels; false or none for an unknown name.
    bool SetParameter(std::string_view name, float db);
    std::optional<float> Parameter(std::string_view name);

    // A source playing through group (Master when none); the mixer owns it.
    AudioSource& AddSource(MixerGroup* group = nullptr);

    // Another mixer, with its own groups and parameters, played into this one
    // at its own levels on the same sample clock. Same rate; it must stay
    // alive while this mixer renders.
    void AddInput(Mixer& input);

    // A clip at this mixer's rate, resampled once when it differs.
    std::shared_ptr<const AudioClip> Prepare(std::shared_ptr<const AudioClip> clip) const;

    // Mixes the next frames into buffer (two floats per frame, overwritten)
    // and advances every playing source and fade by that many frames.
    void Render(std::span<float> buffer, std::size_t frames);

private:
    void RenderBlock(float* out, std::size_t frames);
    void MixSource(AudioSource& source, float* out, std::size_t frames);

    int sampleRate_;
    std::vector<std::unique_ptr<MixerGroup>> groups_; // parents before children
    std::vector<std::unique_ptr<AudioSource>> sources_;
    std::vector<Mixer*> inputs_;
};

} // namespace platform
