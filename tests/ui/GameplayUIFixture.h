#pragma once

#include "game/GameplayFixture.h"
#include "kit/text/Lingly.h"
#include "map/stations/Destination.h"
#include "platform/render/NullRenderer.h"
#include "ui/gameplay/DestinationPackage.h"
#include "ui/gameplay/GameplayUI.h"

#include <variant>

namespace drovenne::testing {

// A network station whose storage the tests set directly.
class TestStation : public Destination {
public:
    TestStation(GameContext& gameContext, drovenne::DestinationPackageType type) : Destination(gameContext, type) { }
    void SetCapacity(int capacity)
    {
        storageCapacity = capacity;
        StorageCapacityChangeEvent.Raise();
    }
    void SetStored(int count, drovenne::DestinationPackageType type = drovenne::DestinationPackageType::Cafe)
    {
        allPackages.clear();
        for (int i = 0; i < count; ++i) {
            allPackages.push_back(std::make_shared<StationPackageData>(type, ConnectedStationType::Warehouse));
        }
        PackageNumberChangeEvent.Raise();
    }
};

// A real gameplay controller driving the real interface; the map and the
// other collaborators are the controller tests' recording fakes.
struct GameplayUIFixture {
    // The context outlives the fixture, so stations the interface shows may
    // be made on it before the fixture and go after it.
    explicit GameplayUIFixture(GameContext& gameContext) : context(gameContext)
    {
        InitRuntimeData();
        pebblekit::Lingly::Init();
        progress.levels[LevelId::Paris] = std::make_unique<PlayerLevelData>(LevelId::Paris);
        ui.SetScreenSize({1920, 1080});
        controller.Init();
    }
    ~GameplayUIFixture() { RuntimeData::Reset(); }

    GameplayData& Game() { return context.CurrentGameplayData(); }

    // Whole frames through the game's loop, the controller's day clock included.
    void Run(float seconds, float dt = 1.0F / 60.0F)
    {
        const int frames = static_cast<int>(seconds / dt + 0.5F);
        for (int i = 0; i < frames; ++i) {
            context.Loop().Frame(dt);
            controller.Update(dt);
        }
    }

    // A game of Paris with its bar in and the build panel closed: the bar
    // comes half a second per pre-placed hub after half a second, then slides.
    void StartShown()
    {
        controller.StartGame(LevelId::Paris, false);
        const auto hubs = RuntimeData::LevelData().GetLevelConfig(LevelId::Paris).DcLevelData().size();
        Run(0.5F * static_cast<float>(hubs + 1) + 0.6F);
    }

    // Presses and releases a button where it is drawn.
    void Click(const platform::ui::RectTransform& element)
    {
        const glm::vec2 point = ui.Canvas().PlacementOf(element).CanvasCentre() * ui.Canvas().PixelsPerUnit();
        ui.PointerDown(point);
        ui.PointerUp(point);
    }

    // The map reports where a station stopped, as the real map does.
    void ShowButtons(Station& station, bool isValid, bool isShowUpgrades, bool isShowCost)
    {
        map.current = &station;
        map.StationDragEnd.Raise(station, isValid, isShowUpgrades, isShowCost);
    }

    GameContext& context;
    Journal journal;
    FakeMapController map{context, journal};
    RecordingRadio radio{journal};
    NullHaptics haptics;
    GameplayUI ui{context, radio};
    RecordingCam cam{journal};
    MapPlaneInput input;
    NullEnvironment environment;
    RecordingAudio audio{journal};
    RecordingAnalytics analytics{journal};
    RecordingSocial social{journal};
    RecordingReview review{journal};
    RecordingAchievements achievements{journal};
    FakeProgress progress{journal};
    GameplayController controller{GameplayCollaborators{context, map, ui, cam, input, environment, audio, radio,
        haptics, analytics, social, review, achievements, progress, MakeStandInTutorial}};
};

} // namespace drovenne::testing
