/*
 * Plays four looping layers through a mixer of its own. The master group fades the music as a
 * whole, while bass, kick and hi-hat fade separately on their own groups. Pause and Stop during
 * play only record the state and start a master fade; Update has to run each frame, since it
 * notices the end of that fade and then pauses or stops the sources. It also brings the layers
 * back in line with the main loop at intervals.
 */
#include "kit/audio/GameplayAudio.h"

#include <algorithm>
#include <cmath>

namespace pebblekit {

namespace {

// Silence reads as 0, not as the floor's 1e-4.
float Present(const platform::MixerGroup& group)
{
    return group.VolumeDb() <= platform::kSilenceDb ? 0.0F : group.Volume();
}

platform::AudioSource& LoopingSource(
    platform::Mixer& mixer, platform::MixerGroup& group, std::shared_ptr<const platform::AudioClip> clip)
{
    platform::AudioSource& source = mixer.AddSource(&group);
    source.SetClip(mixer.Prepare(std::move(clip)));
    source.SetLoop(true);
    return source;
}

} // namespace

// Members are initialised in the header's order, which must keep mixer_ before the groups and the
// groups before the sources that play into them.
GameplayAudio::GameplayAudio(const ISoundSettings& settings, const GameMusicClips& clips, int sampleRate)
    : settings_(settings),
      mixer_(sampleRate),
      master_(mixer_.Master()),
      mainLoopGroup_(*mixer_.AddGroup(MAIN_LOOP_KEY)),
      bassGroup_(*mixer_.AddGroup(BASS_KEY)),
      kickGroup_(*mixer_.AddGroup(KICK_KEY)),
      hiHatGroup_(*mixer_.AddGroup(HIHAT_KEY)),
      mainLoop_(LoopingSource(mixer_, mainLoopGroup_, clips.mainLoop)),
      bass_(LoopingSource(mixer_, bassGroup_, clips.bass)),
      kick_(LoopingSource(mixer_, kickGroup_, clips.kick)),
      hiHat_(LoopingSource(mixer_, hiHatGroup_, clips.hiHat))
{
    static_assert(MASTER_KEY == "Master", "the platform mixer names its root group Master");
    master_.SetVolume(0.0F);
}

void GameplayAudio::Play()
{
    if (!settings_.IsMusicOn() || currentAmbientMusicState_ == AmbientMusicState::Play) {
        return;
    }
    currentAmbientMusicState_ = AmbientMusicState::Play;
    // Sources still playing mean that a pause or stop fade hasn't ended. They are left alone and
    // the master fade simply turns round.
    if (!mainLoop_.IsPlaying()) {
        AlignLayers();
        // Away from position 0 the music resumes with its layer volumes as they were; at 0 it
        // starts afresh with the main loop alone up.
        if (mainLoop_.Position() != 0) {
            ForEachSource(&platform::AudioSource::Play);
        } else {
            master_.SetVolume(0.0F);
            mainLoopGroup_.SetVolume(1.0F);
            bassGroup_.SetVolume(0.001F);
            kickGroup_.SetVolume(0.0F);
            hiHatGroup_.SetVolume(0.0F);
            ForEachSource(&platform::AudioSource::Stop);
            ForEachSource(&platform::AudioSource::Play);
        }
    }
    SetMasterVolume(1.0F);
    isSyncRunning_ = true;
    syncElapsed_ = 0.0F;
}

void GameplayAudio::Pause()
{
    if (currentAmbientMusicState_ != AmbientMusicState::Play) {
        return;
    }
    // Set before SetMasterVolume, which reads the state to choose the fade rate: from full volume
    // a pause takes 1.25 seconds, a stop 5.
    currentAmbientMusicState_ = AmbientMusicState::Pause;
    SetMasterVolume(0.0F);
    isSyncRunning_ = false;
}

// From play this starts the slow fade. From a pause it leaves a quick fade running, or stops the
// sources at once if that fade has ended.
void GameplayAudio::Stop()
{
    if (currentAmbientMusicState_ == AmbientMusicState::Play) {
        currentAmbientMusicState_ = AmbientMusicState::Stop;
        SetMasterVolume(0.0F);
        isSyncRunning_ = false;
    } else if (currentAmbientMusicState_ == AmbientMusicState::Pause) {
        currentAmbientMusicState_ = AmbientMusicState::Stop;
        // A pause still fading out stops its sources when it ends.
        if (!isMasterFading_) {
            ForEachSource(&platform::AudioSource::Stop);
        }
    }
}

void GameplayAudio::StopImmediate()
{
    if (currentAmbientMusicState_ == AmbientMusicState::Stop) {
        return;
    }
    currentAmbientMusicState_ = AmbientMusicState::Stop;
    // Otherwise the next Update would take the cut-off fade for one that had just ended.
    isMasterFading_ = false;
    isSyncRunning_ = false;
    master_.SetVolume(0.0F);
    for (platform::MixerGroup* layer : {&bassGroup_, &kickGroup_, &hiHatGroup_}) {
        layer->SetVolumeDb(layer->VolumeDb()); // holds it where the fade had got to
    }
    ForEachSource(&platform::AudioSource::Stop);
}

void GameplayAudio::SetMasterVolume(float target)
{
    const float present = Present(master_);
    const double perVolume =
        currentAmbientMusicState_ == AmbientMusicState::Pause ? MasterPauseFadeTime : MasterFadeTime;
    // The time grows with the distance: from 0.4 up to 1 takes 0.6 * 5 = 3 seconds, so a fade
    // turned round midway keeps its pace.
    master_.FadeTo(target, std::abs(target - present) * perVolume);
    // Set even when the volume is already at the target, so that Update still pauses or stops the
    // sources.
    isMasterFading_ = true;
}

// A fraction of 0.5 gives 0.4, anything from 1 up gives 0.8, and 0 or less gives the floor of
// 0.001.
void GameplayAudio::SetBassVolume(float fraction) { FadeLayer(bassGroup_, std::clamp(0.8F * fraction, 0.001F, 0.8F)); }

// Unlike bass and hi-hat, kick may go down to a true 0 and has no upper limit here.
void GameplayAudio::SetKickVolume(float fraction) { FadeLayer(kickGroup_, std::max(fraction, 0.0F)); }

void GameplayAudio::SetHiHatVolume(float fraction)
{
    FadeLayer(hiHatGroup_, std::clamp(0.5F * fraction, 0.001F, 0.5F));
}

void GameplayAudio::Update(float dt)
{
    // The flag makes the end of a fade act once. The state is read at that moment, so if Play came
    // in during the fade nothing is paused or stopped.
    if (isMasterFading_ && !master_.IsFading()) {
        isMasterFading_ = false;
        if (currentAmbientMusicState_ == AmbientMusicState::Stop) {
            ForEachSource(&platform::AudioSource::Stop);
        } else if (currentAmbientMusicState_ == AmbientMusicState::Pause) {
            ForEachSource(&platform::AudioSource::Pause);
        }
    }
    if (isSyncRunning_) {
        syncElapsed_ += dt;
        if (syncElapsed_ >= SyncInterval) {
            // Keeps the remainder, so frames that overshoot don't stretch the interval: 60.02
            // leaves 0.02 for the next round.
            syncElapsed_ -= SyncInterval;
            AlignLayers();
        }
    }
}

void GameplayAudio::FadeLayer(platform::MixerGroup& group, float target)
{
    // Bass going from 0.4 to 0.8 takes 0.4 * 10 = 4 seconds.
    group.FadeTo(target, std::abs(target - Present(group)) * LayerFadeTime);
}

void GameplayAudio::AlignLayers()
{
    // The main loop is the reference and is never moved itself.
    for (platform::AudioSource* layer : {&bass_, &kick_, &hiHat_}) {
        layer->SetPosition(mainLoop_.Position());
    }
}

void GameplayAudio::ForEachSource(void (platform::AudioSource::*action)())
{
    for (platform::AudioSource* source : {&mainLoop_, &bass_, &kick_, &hiHat_}) {
        (source->*action)();
    }
}

} // namespace pebblekit
