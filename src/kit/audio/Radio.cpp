/*
 * Plays one-shot effects directly and runs ambience as a small state machine per kind. A play,
 * pause or stop request changes the kind's state and passes it to SetAudio, which sets up a fade
 * from the present volume; Update then moves running fades along through StepFade. The source is
 * paused or stopped only once its fade ends, according to the state held at that moment. Update
 * must be called regularly, or fades stay at their first step.
 */
#include "kit/audio/Radio.h"

#include "kit/tween/Equations.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace pebblekit {

// The table is taken by value, so its entries can be moved into the maps after their clips have
// been through Prepare.
Radio::Radio(platform::Mixer& mixer, const ISoundSettings& settings, RadioData radioData)
    : mixer_(mixer), settings_(settings), effectsAudioSource_(mixer.AddSource())
{
    for (EffectsData& effect : radioData.allEffects) {
        effect.effectsClip = mixer_.Prepare(effect.effectsClip);
        // The key is read before the move, since emplace may empty the entry even when it inserts
        // nothing.
        const int key = static_cast<int>(effect.effectsType);
        if (!effectsData_.emplace(effect.effectsType, std::move(effect)).second) {
            platform::Log::Error("KEY ALREADY PRESENT - EffectsTypes " + std::to_string(key));
        }
    }
    for (AmbientData& ambient : radioData.allAmbientMusic) {
        ambient.ambientClip = mixer_.Prepare(ambient.ambientClip);
        const int key = static_cast<int>(ambient.ambientType);
        if (!ambientData_.emplace(ambient.ambientType, std::move(ambient)).second) {
            platform::Log::Error("KEY ALREADY PRESENT - AmbientTypes " + std::to_string(key));
        }
    }
}

void Radio::PlayEffect(EffectsTypes effect)
{
    if (!settings_.IsEffectsOn()) {
        return;
    }
    const auto found = effectsData_.find(effect);
    if (found != effectsData_.end()) {
        effectsAudioSource_.PlayOneShot(found->second.effectsClip, found->second.volume);
    }
}

void Radio::PlayAmbient(AmbientTypes ambient)
{
    // The switch is checked only on this call, so turning it off does not by itself silence
    // ambience already playing.
    if (!settings_.IsMusicOn()) {
        return;
    }
    RadioAmbientSource* source = GetAmbientSource(ambient);
    if (source != nullptr && source->currentAmbientMusicState != AmbientMusicState::Play) {
        source->currentAmbientMusicState = AmbientMusicState::Play;
        SetAudio(*source);
    }
}

void Radio::PauseAmbient(AmbientTypes ambient)
{
    RadioAmbientSource* source = GetAmbientSource(ambient);
    if (source != nullptr && source->currentAmbientMusicState == AmbientMusicState::Play) {
        source->currentAmbientMusicState = AmbientMusicState::Pause;
        SetAudio(*source);
    }
}

void Radio::StopAmbient(AmbientTypes ambient)
{
    RadioAmbientSource* source = GetAmbientSource(ambient);
    if (source == nullptr) {
        return;
    }
    switch (source->currentAmbientMusicState) {
    case AmbientMusicState::Play:
        source->currentAmbientMusicState = AmbientMusicState::Stop;
        SetAudio(*source);
        break;
    case AmbientMusicState::Pause:
        // While the pause fade runs, changing the state is enough, as StepFade reads it at the end
        // and then stops instead of pausing. With no fade running, StepFade will not be called
        // again, so the source is stopped here.
        source->currentAmbientMusicState = AmbientMusicState::Stop;
        // A pause still fading out stops when its fade ends.
        if (!source->audioTween.isRunning) {
            source->audioSource->Stop();
        }
        break;
    case AmbientMusicState::Stop:
        break;
    }
}

void Radio::Update(float dt)
{
    for (auto& [type, source] : ambientSourcePool_) {
        if (source.audioTween.isRunning) {
            StepFade(source, dt);
        }
    }
}

AmbientMusicState Radio::AmbientState(AmbientTypes ambient) const
{
    const auto found = ambientSourcePool_.find(ambient);
    return found != ambientSourcePool_.end() ? found->second.currentAmbientMusicState : AmbientMusicState::Stop;
}

const platform::AudioSource* Radio::AmbientSource(AmbientTypes ambient) const
{
    const auto found = ambientSourcePool_.find(ambient);
    return found != ambientSourcePool_.end() ? found->second.audioSource : nullptr;
}

Radio::RadioAmbientSource* Radio::GetAmbientSource(AmbientTypes ambient)
{
    if (const auto pooled = ambientSourcePool_.find(ambient); pooled != ambientSourcePool_.end()) {
        return &pooled->second;
    }
    const auto data = ambientData_.find(ambient);
    if (data == ambientData_.end()) {
        return nullptr;
    }
    // A new source starts silent, so its first play fades in from 0.
    RadioAmbientSource source;
    source.audioSource = &mixer_.AddSource();
    source.audioSource->SetClip(data->second.ambientClip);
    source.audioSource->SetLoop(data->second.isLoop);
    source.audioSource->SetVolume(0.0F);
    source.maxVolume = data->second.volume;
    // Map entries do not move when others are added, so the returned pointer stays valid.
    return &ambientSourcePool_.emplace(ambient, source).first->second;
}

void Radio::SetAudio(RadioAmbientSource& source)
{
    platform::AudioSource& audio = *source.audioSource;
    const AmbientMusicState state = source.currentAmbientMusicState;
    float target = 0.0F;
    if (state == AmbientMusicState::Play) {
        target = source.maxVolume;
        // Resumes a paused clip where it was, or starts a stopped one afresh.
        audio.Play();
    }
    const float perVolume = state == AmbientMusicState::Pause ? AmbientPauseFadeTime : AmbientFadeTime;
    const float present = audio.Volume();
    // The duration shrinks with the distance left, so a fade reversed midway does not drag. With a
    // maximum of 0.8, playing from 0.2 takes 0.6 / 0.8 * 5 = 3.75 seconds. A maximum of 0 gives no
    // duration and avoids the division.
    source.audioTween = {true, present, target,
        source.maxVolume > 0.0F ? std::abs(target - present) / source.maxVolume * perVolume : 0.0F, 0.0F};
    // A step of no time finishes a fade without duration at once, instead of waiting for Update.
    StepFade(source, 0.0F);
}

void Radio::StepFade(RadioAmbientSource& source, float dt)
{
    VolumeFade& fade = source.audioTween;
    fade.elapsed += dt;
    const float t = fade.duration > 0.0F ? std::min(1.0F, fade.elapsed / fade.duration) : 1.0F;
    source.audioSource->SetVolume(fade.from + (fade.to - fade.from) * Equations::GetValue(t, EaseType::EaseInOut));
    if (t < 1.0F) {
        return;
    }
    fade.isRunning = false;
    if (source.currentAmbientMusicState == AmbientMusicState::Stop) {
        source.audioSource->Stop();
    } else if (source.currentAmbientMusicState == AmbientMusicState::Pause) {
        source.audioSource->Pause();
    }
}

} // namespace pebblekit
