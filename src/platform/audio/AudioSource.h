#pragma once

namespace platform {

// A voice of the mixer: what plays a clip, at this volume, through a group.
// For now it holds the volume that fades animate; the mixer reads it.
class AudioSource {
public:
    // Kept within [0, 1].
    void SetVolume(float volume);
    float Volume() const { return volume_; }

private:
    float volume_ = 1.0F;
};

} // namespace platform
