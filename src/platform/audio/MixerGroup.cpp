/*
 * Keeps a group's volume in decibels, fades it on the linear scale and multiplies gains up the
 * chain of parents.
 */
#include "platform/audio/MixerGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {

float LinearToDb(float linear) { return linear > 0.0F ? std::max(kSilenceDb, 20.0F * std::log10(linear)) : kSilenceDb; }

float DbToLinear(float db) { return std::pow(10.0F, db / 20.0F); }

void MixerGroup::SetVolumeDb(float db)
{
    fading_ = false;
    volumeDb_ = std::max(db, kSilenceDb);
}

void MixerGroup::FadeTo(float target, double seconds)
{
    if (seconds <= 0.0) {
        SetVolume(target);
        return;
    }
    fading_ = true;
    // The floor counts as true zero: DbToLinear(-80) is 0.0001, so a fade in would not start from
    // silence.
    fadeFrom_ = volumeDb_ <= kSilenceDb ? 0.0F : Volume();
    fadeTo_ = std::max(target, 0.0F);
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0.0;
}

void MixerGroup::AdvanceFade(std::size_t frames, int sampleRate)
{
    if (!fading_) {
        return;
    }
    fadeElapsed_ += static_cast<double>(frames) / sampleRate;
    const double t = std::min(1.0, fadeElapsed_ / fadeSeconds_);
    // Halfway, t = 0.5 gives 0.125 * (0.5 * (3 - 15) + 10) = 0.5.
    const double smoother = t * t * t * (t * (6.0 * t - 15.0) + 10.0);
    volumeDb_ = LinearToDb(fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(smoother));
    fading_ = t < 1.0;
}

float MixerGroup::EffectiveGain() const
{
    // Returning here gives exact zero and skips the parents, whose gain no longer matters.
    if (muted_ || volumeDb_ <= kSilenceDb) {
        return 0.0F;
    }
    const float own = DbToLinear(volumeDb_);
    return parent_ != nullptr ? own * parent_->EffectiveGain() : own;
}

} // namespace platform
