#pragma once

#include "kit/tween/Glidely.h"
#include "platform/core/EngineClock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/core/Routines.h"

#include <cstdint>

namespace drovenne {

// Everything one running game changes as it plays: its frame loop and clock,
// its timed routines and tweens, and its random streams. Each game owns one
// and hands it down by reference, so games in one process never share state.
// Whatever holds a reference must go before the context does.
class GameContext {
public:
    // The game's own stream starts from the seed; presentation streams start
    // from their own seeds so drawing from them never changes the game.
    explicit GameContext(std::uint64_t seed = 1);
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    platform::FrameLoop& Loop() { return loop; }
    const platform::EngineClock& Clock() const { return loop.Clock(); }
    platform::RoutineRunner& Routines() { return routines; }
    pebblekit::Glidely& Tweens() { return tweens; }

    // The stream game rules draw from (orders, spawns, coin trains).
    platform::Random& GameRandom() { return gameRandom; }
    // Streams of the visual effects and of the sounds.
    platform::Random& EffectsRandom() { return effectsRandom; }
    platform::Random& SoundRandom() { return soundRandom; }

private:
    platform::FrameLoop loop;
    platform::RoutineRunner routines{loop};
    pebblekit::Glidely tweens{loop};
    platform::Random gameRandom;
    platform::Random effectsRandom;
    platform::Random soundRandom;
};

} // namespace drovenne
