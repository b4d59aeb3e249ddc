#pragma once

#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/NullCollaborators.h"
#include "map/IInputHandler.h"
#include "map/MapController.h"
#include "platform/core/Paths.h"

#include <memory>
#include <optional>

namespace drovenne::testing {

// The shipped records and a map controller over them, driven by its
// context's frame loop as in the game.
struct ShippedMap {
    ShippedMap()
    {
        LoadGameRecords(platform::AssetDir());
        map.Init();
    }
    ~ShippedMap() { RuntimeData::Reset(); }

    void StartLevel(LevelId id)
    {
        context.SetGameplayData(*RuntimeData::LevelData().LevelConfigs()[static_cast<std::size_t>(id)]);
        context.SetIsGameOn(true);
        map.SetupLevel();
    }

    void Run(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0F + 0.5F);
        for (int i = 0; i < frames; ++i) {
            context.Loop().Frame(1.0F / 60.0F);
        }
    }

    GameContext context{7};
    NullRadio radio;
    NullHaptics haptics;
    MapController map{context, radio, haptics};
};

} // namespace drovenne::testing
