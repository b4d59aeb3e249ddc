#pragma once

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class MixerGroup;

// A voice of the mixer: plays one clip through a group, and mixes one-shot
// effects over it. Changes take effect at the next block the mixer renders.
class AudioSource {
public:
    AudioSource() = default;
    explicit AudioSource(MixerGroup* group) : group_(group) { }

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const AudioClip* Clip() const { return clip_.get(); }
    MixerGroup* Group() const { return group_; }

    // Starts from the paused position, or from the start when stopped.
    void Play();
    void Pause();
    // Back to the start; the next Play begins there.
    void Stop();
    bool IsPlaying() const { return playing_; }

    // Plays the clip once on top of whatever this source plays; overlapping
    // plays mix. The source's volume and group apply.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume);

    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // Kept within [0, 1].
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Play position in frames of the clip (a looping clip wraps).
    void SetPosition(std::size_t frame);
    std::size_t Position() const { return position_; }

private:
    friend class Mixer;

    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volume;
        std::size_t position;
    };

    std::shared_ptr<const AudioClip> clip_;
    MixerGroup* group_ = nullptr;
    std::vector<OneShot> oneShots_;
    std::size_t position_ = 0;
    float volume_ = 1.0F;
    // Gains reached at the end of the last block; the next block ramps from them.
    float appliedGain_ = 0.0F;
    float appliedShotGain_ = 0.0F;
    // Where a pause or stop left off, so the ramp down plays the right sound.
    std::size_t tailPosition_ = 0;
    bool playing_ = false;
    bool loop_ = false;
};

} // namespace platform
