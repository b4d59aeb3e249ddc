#pragma once

#include "data/GameContext.h"

namespace drovenne {

// The running game's clock as map objects read it; with no game yet, time
// stands still.
inline float GameTimeScale(const GameContext& context)
{
    return context.HasCurrentGameplayData() ? context.CurrentGameplayData().GAME_TIME_SCALE : 0.0F;
}

inline float GameTime(const GameContext& context)
{
    return context.HasCurrentGameplayData() ? context.CurrentGameplayData().GAME_TIME : 0.0F;
}

} // namespace drovenne
