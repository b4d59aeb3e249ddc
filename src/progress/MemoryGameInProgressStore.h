#pragma once

#include "map/MapSaveData.h"
#include "progress/IGameInProgressStore.h"

namespace drovenne {

// The game in progress kept in memory only, for headless runs that must
// never touch the player's own data.
class MemoryGameInProgressStore : public IGameInProgressStore {
public:
    std::optional<MapSaveData> MAPSAVE_DATA() const override
    {
        return savedGame && savedGame->HoldsGame() ? savedGame : std::nullopt;
    }
    void SavePlayerGameplay(const std::optional<MapSaveData>& mapSaveData) override { savedGame = mapSaveData; }

private:
    std::optional<MapSaveData> savedGame;
};

} // namespace drovenne
