#pragma once

#include "kit/tween/EaseType.h"

namespace pebblekit::Equations {

// The eased progress for progress t in [0, 1]: 0 at 0 and 1 at 1. The back
// curves overshoot in between.
float GetValue(float t, EaseType easeType);

} // namespace pebblekit::Equations
