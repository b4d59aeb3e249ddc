/*
 * Names the curves that Equations::GetValue can apply to linear progress.
 */
#pragma once

namespace pebblekit {

enum class EaseType {
    Linear = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    BackEaseInOut = 4,
    BackEaseIn = 5,
    BackEaseOut = 6,
};

} // namespace pebblekit
