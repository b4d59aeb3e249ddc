#pragma once

#include "map/MapSaveData.h"
#include "progress/IProgressStore.h"
#include "progress/PlayerLevelData.h"

#include <map>
#include <memory>

namespace drovenne {

// The player's two environment switches a new game is chosen by: night view
// and rain weather. Both off is day.
struct EnvironmentSettings {
    bool isNightView = false;
    bool isWeather = false;
};

// Player records kept in memory only: for headless runs, which must never
// touch the player's own data.
class HeadlessProgressStore : public IProgressStore {
public:
    explicit HeadlessProgressStore(EnvironmentSettings settings = {}) : environment(settings) { }

    PlayerLevelData* GetPlayerLevelData(LevelId levelId) override
    {
        auto& record = levels[levelId];
        if (!record) {
            record = std::make_unique<PlayerLevelData>(levelId);
        }
        return record.get();
    }
    void AddGameStats(const GameplayData&) override { }
    bool IsTutorialCompleted() const override { return true; }
    bool NightView() const override { return environment.isNightView; }
    bool Weather() const override { return environment.isWeather; }
    void SavePlayerGameplay(const std::optional<MapSaveData>& mapSaveData) override { savedGame = mapSaveData; }
    void SaveCloud() override { }

    const std::optional<MapSaveData>& SavedGame() const { return savedGame; }

private:
    EnvironmentSettings environment;
    std::map<LevelId, std::unique_ptr<PlayerLevelData>> levels;
    std::optional<MapSaveData> savedGame;
};

} // namespace drovenne
