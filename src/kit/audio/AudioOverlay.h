#pragma once

#include <vector>

namespace platform {
class AudioSource;
} // namespace platform

namespace pebblekit {

// Sources layered over a master source: once a frame each child is put at
// the master's play position, so a layer started late or nudged off joins
// in step. The sources must outlive it.
class AudioOverlay {
public:
    AudioOverlay(platform::AudioSource& masterSource, std::vector<platform::AudioSource*> childSources);

    void Update();

private:
    platform::AudioSource& masterSource_;
    std::vector<platform::AudioSource*> childSources_;
};

} // namespace pebblekit
