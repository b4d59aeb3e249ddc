#pragma once

#include "kit/audio/AudioTypes.h"
#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace pebblekit {

struct AmbientData {
    AmbientTypes ambientType = AmbientTypes::MenuAmbient;
    std::shared_ptr<const platform::AudioClip> ambientClip;
    bool isLoop = true;
    float volume = 1.0F; // 0 to 1
};

struct EffectsData {
    std::string refName; // what the sound is, for whoever authors the table
    EffectsTypes effectsType = EffectsTypes::UIButtonClick;
    std::shared_ptr<const platform::AudioClip> effectsClip;
    float volume = 1.0F; // 0 to 1
};

// The authored sound table of effects and ambience.
struct RadioData {
    std::vector<AmbientData> allAmbientMusic;
    std::vector<EffectsData> allEffects;
};

} // namespace pebblekit
