#pragma once

#include "data/Enums.h"
#include "data/GameplayData.h"
#include "kit/tween/Glidely.h"
#include "platform/core/EngineClock.h"
#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/core/Routines.h"

#include <cstdint>
#include <optional>
#include <string>

namespace drovenne {

class ILevelRecords;
struct LevelConfig;

// Everything one running game changes as it plays: its frame loop and clock,
// its timed routines and tweens, its random streams, and the game's record
// with the events of its counters, its stars and flags. Each game owns one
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

    // Raised when starsEarned grows.
    platform::Event<> StarsEarnedChangeEvent;

    // The events of the running game's counters, whichever record is
    // installed.
    GameplayEvents& Events() { return events; }

    // The running or last game; std::logic_error before the first game.
    GameplayData& CurrentGameplayData();
    const GameplayData& CurrentGameplayData() const;
    bool HasCurrentGameplayData() const { return currentGameplayData.has_value(); }
    // A fresh record for the level, or a saved one; either raises the
    // context's events from now on.
    void SetGameplayData(const LevelConfig& level);
    void SetGameplayData(GameplayData data);

    bool IsGameOn() const { return isGameOn; }
    void SetIsGameOn(bool value) { isGameOn = value; }
    bool IsTutorial() const { return isTutorial; }
    void SetIsTutorial(bool value) { isTutorial = value; }
    // The game is drawn on a screen. Work whose only use is the picture (the
    // way a parcel faces) is skipped in a game nobody sees.
    bool IsDrawn() const { return isDrawn; }
    void SetIsDrawn(bool value) { isDrawn = value; }

    int StarsEarned() const { return starsEarned; }
    // Nothing for n <= 0; else adds and raises StarsEarnedChangeEvent.
    void AddToStarsEarned(int n);

    // Where the high scores live; null (the default) means no level has a
    // record. Not owned.
    void SetLevelRecords(ILevelRecords* records) { levelRecords = records; }
    // The level's high score, or -1 when it has no record or the key is
    // unknown (logged).
    int GetPlayerScoreFromLeaderboardId(const std::string& leaderboardId) const;
    // Stores the high score without comparing and saves the progress record.
    void SetPlayerScoreValue(const std::string& leaderboardId, int newValue);

    // Price of the next destination of the kind in the running game.
    int GetDestinationPrice(DestinationPackageType type) const;

private:
    platform::FrameLoop loop;
    platform::RoutineRunner routines{loop};
    pebblekit::Glidely tweens{loop};
    platform::Random gameRandom;
    platform::Random effectsRandom;
    platform::Random soundRandom;
    GameplayEvents events;
    std::optional<GameplayData> currentGameplayData;
    bool isGameOn = false;
    bool isTutorial = false;
    bool isDrawn = true;
    int starsEarned = 0;
    ILevelRecords* levelRecords = nullptr;
};

} // namespace drovenne
