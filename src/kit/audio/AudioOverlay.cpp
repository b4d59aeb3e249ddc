/*
 * Pulls child sources to a master's play position. Update sets it without checking the pointers,
 * so none in the list may be null.
 */
#include "kit/audio/AudioOverlay.h"

#include "platform/audio/AudioSource.h"

namespace pebblekit {

AudioOverlay::AudioOverlay(platform::AudioSource& masterSource, std::vector<platform::AudioSource*> childSources)
    : masterSource_(masterSource), childSources_(std::move(childSources))
{
}

void AudioOverlay::Update()
{
    for (platform::AudioSource* child : childSources_) {
        child->SetPosition(masterSource_.Position());
    }
}

} // namespace pebblekit
