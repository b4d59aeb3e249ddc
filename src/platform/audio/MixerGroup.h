#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Volumes are kept in decibels; this floor and anything below it is silence.
inline constexpr float kSilenceDb = -80.0F;

float LinearToDb(float linear);
float DbToLinear(float db);

// A bus of the mixer with its volume parameter (named like the group) in
// decibels. Its gain multiplies its parent's; the mixer ramps every change
// over one block so nothing clicks.
class MixerGroup {
public:
    MixerGroup(std::string name, MixerGroup* parent) : name_(std::move(name)), parent_(parent) { }

    const std::string& Name() const { return name_; }
    MixerGroup* Parent() const { return parent_; }

    // Cancels a running fade: the last request wins.
    void SetVolumeDb(float db);
    float VolumeDb() const { return volumeDb_; }
    void SetVolume(float linear) { SetVolumeDb(LinearToDb(linear)); }
    float Volume() const { return DbToLinear(volumeDb_); }

    // Silences the group and everything under it without losing its volume.
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }

    // Moves the linear volume to target over the seconds given, on the sample
    // clock, along the smoother step t³(6t² − 15t + 10).
    void FadeTo(float target, double seconds);
    bool IsFading() const { return fading_; }

    // The gain to reach by the end of a block: own volume times the parent's.
    float EffectiveGain() const;

private:
    friend class Mixer;
    void AdvanceFade(std::size_t frames, int sampleRate);

    std::string name_;
    MixerGroup* parent_;
    float volumeDb_ = 0.0F;
    bool muted_ = false;
    bool fading_ = false;
    float fadeFrom_ = 0.0F;
    float fadeTo_ = 0.0F;
    double fadeSeconds_ = 0.0;
    double fadeElapsed_ = 0.0;
};

} // namespace platform
