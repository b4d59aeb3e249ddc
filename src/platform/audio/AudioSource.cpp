/*
 * Changes the state of one voice; nothing is rendered here, since Mixer::MixSource reads that
 * state at the next block.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace platform {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    clip_ = std::move(clip);
    playing_ = false;
    appliedGain_ = 0.0F;
    position_ = 0;
}

void AudioSource::Play()
{
    if (clip_) {
        playing_ = true;
    }
}

void AudioSource::Pause()
{
    // Only a playing source records its tail, so Stop after Pause keeps the frame where the sound
    // broke off.
    if (playing_) {
        tailPosition_ = position_;
    }
    playing_ = false;
}

void AudioSource::Stop()
{
    Pause();
    position_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume)
{
    if (clip && clip->Frames() > 0) {
        oneShots_.push_back({std::move(clip), std::clamp(volume, 0.0F, 1.0F), 0});
    }
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0F, 1.0F); }

void AudioSource::SetPosition(std::size_t frame)
{
    const std::size_t frames = clip_ ? clip_->Frames() : 0;
    // For 100 frames, 250 becomes 50 when looping, otherwise 100.
    position_ = frames == 0 ? 0 : (loop_ ? frame % frames : std::min(frame, frames));
}

} // namespace platform
