#pragma once

#include "kit/audio/IRadio.h"
#include "kit/audio/ISoundSettings.h"
#include "kit/audio/RadioData.h"

#include <map>

namespace platform {
class AudioSource;
class Mixer;
} // namespace platform

namespace pebblekit {

// The game's sound manager: short effects on one shared source and the long
// ambience loops, each on a source of its own made on first use, fading in
// when played and out when paused or stopped. Effects need the effects
// switch on, playing ambience the music switch; pausing and stopping always
// work. The mixer and the settings must outlive it.
class Radio final : public IRadio {
public:
    // Seconds a fade over the whole volume takes; pausing takes half.
    static constexpr float AmbientFadeTime = 5.0F;
    static constexpr float AmbientPauseFadeTime = 2.5F;

    // A kind listed twice keeps its first entry and logs the second.
    Radio(platform::Mixer& mixer, const ISoundSettings& settings, RadioData radioData);
    Radio(const Radio&) = delete;
    Radio& operator=(const Radio&) = delete;

    void PlayEffect(EffectsTypes effect) override;
    void PlayAmbient(AmbientTypes ambient) override;
    void PauseAmbient(AmbientTypes ambient) override;
    void StopAmbient(AmbientTypes ambient) override;

    // Advances the ambience fades by the frame's real time.
    void Update(float dt);

    // Stop for a kind not used yet or not in the table.
    AmbientMusicState AmbientState(AmbientTypes ambient) const;
    // None before the kind's first use, or when the table has no entry for it.
    const platform::AudioSource* AmbientSource(AmbientTypes ambient) const;

private:
    struct VolumeFade {
        bool isRunning = false;
        float from = 0.0F;
        float to = 0.0F;
        float duration = 0.0F;
        float elapsed = 0.0F;
    };

    struct RadioAmbientSource {
        platform::AudioSource* audioSource = nullptr;
        float maxVolume = 1.0F;
        VolumeFade audioTween;
        AmbientMusicState currentAmbientMusicState = AmbientMusicState::Stop;
    };

    RadioAmbientSource* GetAmbientSource(AmbientTypes ambient);
    void SetAudio(RadioAmbientSource& source);
    static void StepFade(RadioAmbientSource& source, float dt);

    platform::Mixer& mixer_;
    const ISoundSettings& settings_;
    platform::AudioSource& effectsAudioSource_;
    std::map<EffectsTypes, EffectsData> effectsData_;
    std::map<AmbientTypes, AmbientData> ambientData_;
    std::map<AmbientTypes, RadioAmbientSource> ambientSourcePool_;
};

} // namespace pebblekit
