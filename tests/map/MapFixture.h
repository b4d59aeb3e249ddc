#pragma once

#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/NullCollaborators.h"
#include "kit/tween/Glidely.h"
#include "map/IInputHandler.h"
#include "map/MapController.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <memory>
#include <optional>

namespace drovenne::testing {

// The shipped records and a map controller over them, driven by the main
// frame loop as in the game.
struct ShippedMap {
    ShippedMap()
    {
        platform::Time::Reset();
        pebblekit::Glidely::Init();
        LoadGameRecords(platform::AssetDir());
        map.Init();
    }
    ~ShippedMap()
    {
        pebblekit::Glidely::Clear();
        RuntimeData::Reset();
    }

    void StartLevel(LevelId id)
    {
        RuntimeData::SetGameplayData(*RuntimeData::LevelData().LevelConfigs()[static_cast<std::size_t>(id)]);
        RuntimeData::SetIsGameOn(true);
        map.SetupLevel();
    }

    void Run(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            platform::FrameLoop::Main().Frame(1.0f / 60.0f);
        }
    }

    NullRadio radio;
    NullHaptics haptics;
    platform::Random random{7};
    MapController map{radio, haptics, random};
};

} // namespace drovenne::testing
