#pragma once

#include "kit/audio/AudioTypes.h"
#include "kit/audio/IGameplayAudio.h"
#include "kit/audio/ISoundSettings.h"
#include "platform/audio/Mixer.h"

#include <array>
#include <memory>
#include <string_view>

namespace pebblekit {

// The four parts of the game music: one tempo, the same length.
struct GameMusicClips {
    std::shared_ptr<const platform::AudioClip> mainLoop;
    std::shared_ptr<const platform::AudioClip> bass;
    std::shared_ptr<const platform::AudioClip> kick;
    std::shared_ptr<const platform::AudioClip> hiHat;
};

// The game music as four layers on a mixer of its own, whose volume
// parameters are kept in decibels. The game raises bass, kick and hi-hat as
// the network grows and fills; every fade runs on the mixer's sample clock,
// so what the player hears follows the curve to the sample, and all four
// sources start, pause and stop between the same two blocks, so they stay
// aligned. The settings must outlive it.
class GameplayAudio final : public IGameplayAudio {
public:
    static constexpr std::string_view MASTER_KEY = "Master";
    static constexpr std::string_view MAIN_LOOP_KEY = "MainLoop";
    static constexpr std::string_view BASS_KEY = "Bass";
    static constexpr std::string_view KICK_KEY = "Kick";
    static constexpr std::string_view HIHAT_KEY = "HiHat";

    // Seconds per unit of volume a fade takes.
    static constexpr double MasterFadeTime = 5.0;
    static constexpr double MasterPauseFadeTime = 1.25;
    static constexpr double LayerFadeTime = 10.0;
    // Layers are set again to the main loop's position this often.
    static constexpr float SyncInterval = 60.0F;

    GameplayAudio(const ISoundSettings& settings, const GameMusicClips& clips,
        int sampleRate = platform::Mixer::kDefaultSampleRate);
    GameplayAudio(const GameplayAudio&) = delete;
    GameplayAudio& operator=(const GameplayAudio&) = delete;

    // Played into the output's mixer (Mixer::AddInput).
    platform::Mixer& Mixer() { return mixer_; }

    void Play() override;
    void Pause() override;
    void Stop() override;
    void StopImmediate() override;
    void SetMasterVolume(float target);
    void SetBassVolume(float fraction) override;
    void SetKickVolume(float fraction) override;
    void SetHiHatVolume(float fraction) override;

    // Once a frame with its real time: ends the Master fade's pause or stop
    // and keeps the sync routine.
    void Update(float dt);

    AmbientMusicState State() const { return currentAmbientMusicState_; }
    // Main loop, bass, kick, hi-hat.
    std::array<const platform::AudioSource*, 4> Sources() const { return {&mainLoop_, &bass_, &kick_, &hiHat_}; }

private:
    void FadeLayer(platform::MixerGroup& group, float target);
    void AlignLayers();
    void ForEachSource(void (platform::AudioSource::*action)());

    const ISoundSettings& settings_;
    platform::Mixer mixer_;
    platform::MixerGroup& master_;
    platform::MixerGroup& mainLoopGroup_;
    platform::MixerGroup& bassGroup_;
    platform::MixerGroup& kickGroup_;
    platform::MixerGroup& hiHatGroup_;
    platform::AudioSource& mainLoop_;
    platform::AudioSource& bass_;
    platform::AudioSource& kick_;
    platform::AudioSource& hiHat_;
    bool isMasterFading_ = false;
    bool isSyncRunning_ = false;
    float syncElapsed_ = 0.0F;
    AmbientMusicState currentAmbientMusicState_ = AmbientMusicState::Stop;
};

} // namespace pebblekit
