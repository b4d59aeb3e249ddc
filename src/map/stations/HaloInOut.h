#pragma once

#include "data/GameContext.h"
#include "platform/core/Routines.h"
#include "platform/scene/SceneObject.h"

namespace drovenne {

// Blinks an authored halo: on when its object comes on, off for a moment
// after startDelay, then on for disableDelay and off for disabledTime, over
// and over. Runs on the engine clock.
class HaloInOut {
public:
    HaloInOut(GameContext& gameContext, platform::SceneObject& haloRenderer) : context(gameContext), halo(haloRenderer)
    {
    }
    ~HaloInOut();
    HaloInOut(const HaloInOut&) = delete;
    HaloInOut& operator=(const HaloInOut&) = delete;

    // The object came on: the blinking starts over.
    void OnEnable();
    void OnDisable();

    float disabledTime = 1.0F;
    float startDelay = 2.0F;
    float disableDelay = 2.0F;

private:
    platform::Routine Blink();

    GameContext& context;
    platform::SceneObject& halo;
    platform::RoutineHandle blinkRoutine;
};

} // namespace drovenne
