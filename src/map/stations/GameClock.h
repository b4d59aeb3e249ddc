#pragma once

#include "data/RuntimeData.h"

namespace drovenne {

// The running game's clock as map objects read it; with no game yet, time
// stands still.
inline float GameTimeScale()
{
    return RuntimeData::HasCurrentGameplayData() ? RuntimeData::CurrentGameplayData().GAME_TIME_SCALE : 0.0f;
}

inline float GameTime()
{
    return RuntimeData::HasCurrentGameplayData() ? RuntimeData::CurrentGameplayData().GAME_TIME : 0.0f;
}

} // namespace drovenne
