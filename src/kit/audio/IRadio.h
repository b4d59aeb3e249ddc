/*
 * Takes effects and ambiences by enum value; an effect can only be played, an ambience also paused
 * and stopped.
 */
#pragma once

#include "kit/audio/AudioTypes.h"

namespace pebblekit {

// Sound effects and ambience.
class IRadio {
public:
    virtual ~IRadio() = default;
    virtual void PlayEffect(EffectsTypes effect) = 0;
    virtual void PlayAmbient(AmbientTypes ambient) = 0;
    virtual void PauseAmbient(AmbientTypes ambient) = 0;
    virtual void StopAmbient(AmbientTypes ambient) = 0;
};

} // namespace pebblekit
