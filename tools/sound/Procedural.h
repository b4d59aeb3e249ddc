#pragma once

#include "FluidRender.h"

#include <cstddef>

namespace soundtool {

// Sounds shaped in code rather than played on an instrument.

// Soft, wide rain: two channels of filtered noise with slow gusts and
// scattered drops, periodic over its frames so it loops without a seam.
Stereo Rain(int sampleRate, std::size_t frames);

// A short sine pop gliding from one pitch to another: interface clicks.
Stereo Pop(int sampleRate, double fromHz, double toHz, double decaySeconds, double seconds);

// A breath of noise swept upwards: a card sliding in.
Stereo Whoosh(int sampleRate, double seconds);

// A low muted knock: a parcel lost.
Stereo Thud(int sampleRate, double seconds);

} // namespace soundtool
