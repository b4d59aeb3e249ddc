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

// Pointer input whose point on the map the test chooses; none by default.
class MapPointInput : public IInputHandler {
public:
    glm::vec2 PointerPosition() const override { return {0.0f, 0.0f}; }
    std::optional<glm::vec3> GetInputPositionOnXZPlane(glm::vec2) const override { return pointOnMap; }

    std::optional<glm::vec3> pointOnMap;
};

// The shipped records and a map controller over them, driven by the main
// frame loop as in the game.
struct ShippedMap {
    ShippedMap()
    {
        platform::Time::Reset();
        pebblekit::Glidely::Init();
        LoadGameRecords(platform::AssetDir());
        map.Init(input);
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
    MapPointInput input;
    platform::Random random{7};
    MapController map{radio, haptics, random};
};

} // namespace drovenne::testing
