/*
 * Lets the game start, pause and stop its layered music and set bass, kick and hi-hat without
 * depending on a mixer.
 */
#pragma once

namespace pebblekit {

// The layered in-game music.
class IGameplayAudio {
public:
    virtual ~IGameplayAudio() = default;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void StopImmediate() = 0;
    virtual void SetBassVolume(float fraction) = 0;
    virtual void SetKickVolume(float fraction) = 0;
    virtual void SetHiHatVolume(float fraction) = 0;
};

} // namespace pebblekit
