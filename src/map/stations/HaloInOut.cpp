/*
 * Switches a halo on and off from one endless routine, which OnEnable starts and OnDisable or the
 * destructor stops.
 */
#include "map/stations/HaloInOut.h"

namespace drovenne {

HaloInOut::~HaloInOut() { context.Routines().StopAll(this); }

void HaloInOut::OnEnable()
{
    // Enabling twice in a row would otherwise leave two routines switching the same halo.
    OnDisable();
    halo.SetActive(true);
    blinkRoutine = context.Routines().Start(this, Blink());
}

void HaloInOut::OnDisable()
{
    if (blinkRoutine) {
        context.Routines().Stop(blinkRoutine);
        blinkRoutine = {};
    }
}

platform::Routine HaloInOut::Blink()
{
    co_await platform::WaitForSeconds(startDelay);
    for (;;) {
        halo.SetActive(false);
        co_await platform::WaitForSeconds(disabledTime);
        halo.SetActive(true);
        co_await platform::WaitForSeconds(disableDelay);
    }
}

} // namespace drovenne
