/*
 * Provides the fakes and the fixture that let tests run a real GameplayController with nothing
 * else of the game behind it. The controller calls the fakes, which add a line to a shared journal
 * or keep the last value passed; tests act in return by raising the fake map's and input's events
 * or by setting public fields. InitRuntimeData fills the shared tuning that prices, days and
 * objectives come from, and it has to run before the controller is initialised. The fixture ties
 * these together and resets the tuning at its end, so one test does not affect the next.
 */
#pragma once

#include "data/GameContext.h"
#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "game/GameplayController.h"
#include "game/NullCollaborators.h"
#include "map/IMapController.h"
#include "map/MapSaveData.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/Destination.h"
#include "map/stations/NonConnectedStations.h"
#include "progress/IProgressStore.h"
#include "progress/PlayerLevelData.h"
#include "tutorial/ITutorialController.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drovenne::testing {

// One shared journal so tests can check the order of calls across collaborators.
using Journal = std::vector<std::string>;

// Stands in for the map with no stations or grid. Tests raise the events inherited from the
// interface on it, as the real map would, and choose the current station through a field.
class FakeMapController : public IMapController {
public:
    FakeMapController(const GameContext& gameContext, Journal& j) : context(gameContext), journal(j) { }
    void Init() override { }
    void SetupLevel() override { journal.push_back("map.SetupLevel"); }
    void LoadLevel(const MapSaveData&) override { journal.push_back("map.LoadLevel"); }
    void ClearMap() override { journal.push_back("map.ClearMap"); }
    void Gameover() override { journal.push_back("map.Gameover"); }
    // Both directions share this call, so the entry is named by the flag.
    void SetStationsPause(bool isPause) override { journal.push_back(isPause ? "map.Pause" : "map.Resume"); }
    void StationUpgrade(ConnectedStationUpgradeType) override { journal.push_back("map.StationUpgrade"); }
    // Answers at once by raising the save event with the present game data and empty map parts, so
    // a save can travel from the controller to FakeProgress without a map.
    void SaveMapData() override
    {
        journal.push_back("map.SaveMapData");
        SaveMapDataEvent.Raise(MapSaveData{context.CurrentGameplayData(), {}, {}, {}});
    }
    void InputDefaultDown(glm::vec3) override { journal.push_back("map.InputDefaultDown"); }
    void InputDefault(glm::vec3) override { }
    void InputDefaultUp() override { }
    // The three kinds of building write the same entry; a test cannot tell them apart by the
    // journal.
    void DestinationPointerDown(DestinationPackageType, glm::vec3) override { journal.push_back("map.NewStation"); }
    void DcPointerDown(glm::vec3) override { journal.push_back("map.NewStation"); }
    void CoinGeneratorPointerDown(glm::vec3) override { journal.push_back("map.NewStation"); }
    // From here on, most queries give a fixed answer: no station or train is found, nothing is
    // being dragged, and the map accepts input.
    void SelectStationAt(GridIndex) override { }
    void DeselectCurrentStation() override { }
    bool TapTrain(int) override { return false; }
    Station* PlacedStationAt(GridIndex) const override { return nullptr; }
    bool IsTrainTappable(int) const override { return false; }
    Station* StationOfCollider(const platform::SceneObject&) const override { return nullptr; }
    std::optional<int> RailwayOfTrain(const platform::SceneObject&) const override { return std::nullopt; }
    bool IsDragging() const override { return false; }
    bool IsInteractable() const override { return true; }
    bool IsSafeMode() const override { return false; }
    // Only the yes or no is recorded; the second flag is ignored.
    void DestinationConfirmButtonsClick(bool isYes, bool) override
    {
        journal.push_back(isYes ? "map.Confirm" : "map.Cancel");
    }
    Station* CurrentStation() const override { return current; }
    int WarehouseStorageCapacity() const override { return 20; }

    const GameContext& context;
    Journal& journal;
    // Not owned. Tests point it at a station they hold, and null means that none is current.
    Station* current = nullptr;
};

// Calls that are not overridden fall through to the null base and leave no trace, so a
// whole-journal comparison covers just the calls recorded here.
class RecordingUI : public NullGameplayUI {
public:
    explicit RecordingUI(Journal& j) : journal(j) { }
    void CheckGameplayTimeScale() override { journal.push_back("ui.CheckGameplayTimeScale"); }
    // The reward is part of the entry, so a test can look for one day's reward, such as
    // "ui.DayComplete 500".
    void ShowDayComplete(int reward) override { journal.push_back("ui.DayComplete " + std::to_string(reward)); }
    void ShowGameover(const GameoverReport& report) override
    {
        journal.push_back("ui.ShowGameover");
        // Keeps a copy, so a test can read the report after the game has ended; a later game over
        // replaces it.
        lastReport = report;
    }
    Journal& journal;
    GameoverReport lastReport;
};

class RecordingAudio : public NullGameplayAudio {
public:
    explicit RecordingAudio(Journal& j) : journal(j) { }
    void Play() override { journal.push_back("audio.Play"); }
    void Pause() override { journal.push_back("audio.Pause"); }
    void Stop() override { journal.push_back("audio.Stop"); }
    void StopImmediate() override { journal.push_back("audio.StopImmediate"); }
    // Kept as a value and not journaled, so volume changes do not disturb comparisons of call
    // order.
    void SetBassVolume(float v) override { bass = v; }
    Journal& journal;
    // Starts at a value that no test expects as a volume, so a volume that was never set shows up.
    float bass = -1.0F;
};

class RecordingRadio : public NullRadio {
public:
    explicit RecordingRadio(Journal& j) : journal(j) { }
    // Effects have a list of their own: clicks and chimes can be counted without appearing among
    // the ordered calls.
    void PlayEffect(pebblekit::EffectsTypes e) override { effects.push_back(e); }
    // The ambient type is ignored in these three; the entry says rain whatever was asked for.
    void PlayAmbient(pebblekit::AmbientTypes) override { journal.push_back("radio.PlayRain"); }
    void PauseAmbient(pebblekit::AmbientTypes) override { journal.push_back("radio.PauseRain"); }
    void StopAmbient(pebblekit::AmbientTypes) override { journal.push_back("radio.StopRain"); }
    Journal& journal;
    std::vector<pebblekit::EffectsTypes> effects;
};

// A pointer that looks straight down at the map origin.
class MapPlaneInput : public NullInputHandler {
public:
    // Screen x becomes map x and screen y becomes map z, so a press at (10, 20) lands at (10, 0,
    // 20). It always gives a point, so the case of a pointer that misses the plane does not arise.
    std::optional<glm::vec3> GetInputPositionOnXZPlane(glm::vec2 screen) const override
    {
        return glm::vec3(screen.x, 0.0F, screen.y);
    }
};

class RecordingCam : public NullCamController {
public:
    explicit RecordingCam(Journal& j) : journal(j) { }
    void ShowGameover() override { journal.push_back("cam.ShowGameover"); }
    // Recorded so that a test can tell whether a press went to the camera or to the map.
    void InputDefaultDown(glm::vec2) override { journal.push_back("cam.InputDefaultDown"); }
    Journal& journal;
};

class RecordingAnalytics : public NullAnalytics {
public:
    explicit RecordingAnalytics(Journal& j) : journal(j) { }
    void SendEvent(const std::string& key, const std::map<std::string, std::string>& data) override
    {
        journal.push_back("analytics." + key);
        // Holds the data of the latest event alone; the journal has the names of the earlier ones.
        lastData = data;
    }
    Journal& journal;
    std::map<std::string, std::string> lastData;
};

class RecordingReview : public pebblekit::IInAppReview {
public:
    explicit RecordingReview(Journal& j) : journal(j) { }
    bool StartReview() override
    {
        journal.push_back("review.Start");
        return hasPage;
    }
    Journal& journal;
    // What StartReview reports back; a test sets it to true to play the case where a page opens.
    bool hasPage = false;
};

class RecordingSocial : public NullSocial {
public:
    explicit RecordingSocial(Journal& j) : journal(j) { }
    void ReportScore(const std::string& id, int score) override
    {
        // The id is written just as the controller passes it, which lets tests check both id and
        // score in one string.
        journal.push_back("social.ReportScore " + id + " " + std::to_string(score));
    }
    Journal& journal;
};

class RecordingAchievements : public NullAchievementsChecker {
public:
    explicit RecordingAchievements(Journal& j) : journal(j) { }
    void CheckAchievements(const GameplayData&, int, int) override { journal.push_back("achievements.Check"); }
    Journal& journal;
};

// Keeps progress in memory. Settings are plain fields that a test sets before it starts a game,
// and saves land in a field that it reads afterwards.
class FakeProgress : public IProgressStore {
public:
    explicit FakeProgress(Journal& j) : journal(j) { }
    PlayerLevelData* GetPlayerLevelData(LevelId id) override
    {
        // Uses find because operator[] would add an empty entry for an unknown level; such a level
        // gives null.
        auto it = levels.find(id);
        return it == levels.end() ? nullptr : it->second.get();
    }
    void AddGameStats(const GameplayData&) override
    {
        journal.push_back("progress.AddGameStats");
        // Raises the count that RatingPrompt returns, so each recorded game is seen by the next
        // query.
        ++rating.totalGames;
    }
    bool IsTutorialCompleted() const override { return tutorialCompleted; }
    void CompleteTutorial() override { tutorialCompleted = true; }
    bool NightView() const override { return nightView; }
    bool Weather() const override { return weather; }
    std::optional<MapSaveData> MAPSAVE_DATA() const override { return saved; }
    void SavePlayerGameplay(const std::optional<MapSaveData>& data) override
    {
        // One call serves both saving and clearing: an empty optional means clear. The entry names
        // differ so that tests can tell which it was.
        journal.push_back(data ? "progress.SaveGame" : "progress.ClearGame");
        saved = data;
    }
    void SaveCloud() override { journal.push_back("progress.SaveCloud"); }
    // Counts the games as the lifetime totals would.
    RatingPromptState RatingPrompt() const override { return rating; }
    void SaveRatingPrompt(int lastRatingPopupGame, bool isRatingComplete) override
    {
        journal.push_back("progress.SaveRatingPrompt");
        // Stored so that the next RatingPrompt call returns what was saved, as it would after a
        // real save.
        rating.lastRatingPopupGame = lastRatingPopupGame;
        rating.isRatingComplete = isRatingComplete;
    }

    Journal& journal;
    RatingPromptState rating;
    // Owns the records. GetPlayerLevelData hands out plain pointers, which hold until the entry is
    // replaced or this object goes.
    std::map<LevelId, std::unique_ptr<PlayerLevelData>> levels;
    // True by default, so that an unfinished tutorial is something a test has to ask for.
    bool tutorialCompleted = true;
    bool nightView = false;
    bool weather = false;
    std::optional<MapSaveData> saved;
};

// Default tuning; one level (Paris) with one hub, four kinds at price multiplier 1
// and three objectives.
inline void InitRuntimeData()
{
    // Starts from nothing, so tuning left by an earlier test cannot mix with this one.
    RuntimeData::Reset();
    MapData map;
    for (auto type : {DestinationPackageType::House1, DestinationPackageType::Factory, DestinationPackageType::Cafe,
             DestinationPackageType::Pizzeria, DestinationPackageType::Garage}) {
        DestinationPackageConfig config;
        config.destinationPackageType = type;
        // Garage is priced at half and is in no level below; the starting coins test swaps it in
        // to get a sum that needs rounding.
        config.destinationPriceMultiplier = type == DestinationPackageType::Garage ? 0.5F : 1.0F;
        map.destinationPackageConfigs.push_back(config);
    }
    LevelData levels;
    // Adds a level for each id up to Paris, so that a level's position in the list equals its id.
    // All have the same contents.
    for (int i = 0; i <= static_cast<int>(LevelId::Paris); ++i) {
        LevelConfig level;
        level.levelId = static_cast<LevelId>(i);
        level.warehousePos = {4, -8};
        // The level's single hub; any further one is bought by the player.
        level.dcLevelData.push_back({{14, 0}, 10});
        for (auto type : {DestinationPackageType::House1, DestinationPackageType::Factory, DestinationPackageType::Cafe,
                 DestinationPackageType::Pizzeria}) {
            level.destinationPackageTypeData.push_back({0.0F, type});
        }
        // The order matters, as tests refer to objectives by position: zero is 5 parcels, one is
        // day 3, two is 1 bought hub.
        level.objectivesData = {{ObjetiveType::DELIVERED_PACKAGES_OBJ, 5}, {ObjetiveType::NUMBER_OF_DAYS_OBJ, 3},
            {ObjetiveType::NUMBER_OF_HUBS_OBJ, 1}};
        levels.levelConfigs.emplace_back(level);
    }
    RuntimeData::Init(GameParameters{}, map, levels, ObjectivesData{});
}

// A tutorial that leads nowhere, for games that need one to start.
class StandInTutorial : public ITutorialController {
public:
    TutorialControllerState State() const override { return {}; }
    const TutorialPopup& Popup() const override { return popup; }
    void StartTutorial() override { }
    void SetActive(bool) override { }
    bool IsBuildAllowed(BuildChoice choice) const override
    {
        // With no kind set everything may be built. With Cafe set, only a cafe passes: a hub or a
        // generator fails on its kind, before the type is looked at.
        return !onlyKind || (choice.kind == BuildKind::Destination && choice.type == *onlyKind);
    }
    bool IsTimeScaleOffered() const override { return true; }
    bool IsBgPanelTappable() const override { return false; }
    bool IsButtonPressable() const override { return false; }
    void TutorialBgPanelClick() override { }
    void TutorialButtonClick() override { }

    // The one destination kind it lets be built; none lets everything.
    std::optional<DestinationPackageType> onlyKind;

private:
    // A member because Popup returns a reference, which must outlive the call.
    TutorialPopup popup;
};

// Passed to the controller as its factory; each call makes a new tutorial that the caller owns.
inline std::unique_ptr<ITutorialController> MakeStandInTutorial() { return std::make_unique<StandInTutorial>(); }

// A controller wired to recording fakes.
struct GameplayFixture {
    enum Tutorial { WithTutorial, WithoutTutorial };

    explicit GameplayFixture(Tutorial withTutorial = WithTutorial) : tutorial(withTutorial)
    {
        // The members already exist when this body runs. The tuning and the Paris record are put
        // in place before Init, so the controller finds both from then on.
        InitRuntimeData();
        // Without this entry the lookup for Paris would give null, and there would be no record
        // for stars or high score.
        progress.levels[LevelId::Paris] = std::make_unique<PlayerLevelData>(LevelId::Paris);
        controller.Init();
    }
    // This runs before the members are destroyed, so their destructors must not rely on the
    // tuning.
    ~GameplayFixture() { RuntimeData::Reset(); }

    // Asks the context each time rather than keeping a reference, so it follows the current game
    // when a test starts another.
    GameplayData& Game() { return context.CurrentGameplayData(); }

    // Runs whole frames of dt seconds.
    void Run(int frames, float dt)
    {
        // Each frame is an update of its own, which matters because one update ends at most one
        // day.
        for (int i = 0; i < frames; ++i) {
            controller.Update(dt);
        }
    }

    void LosePackages(int n)
    {
        // Raises one event per parcel, as the map would, and goes on even if the game ends midway.
        for (int i = 0; i < n; ++i) {
            map.PackageLostEvent.Raise(warehouse);
        }
    }

    // Members are built in the order they are declared. This one comes first because the
    // controller's initialiser reads it, and the context and journal precede the fakes that hold
    // references to them.
    Tutorial tutorial;
    GameContext context;
    Journal journal;
    FakeMapController map{context, journal};
    RecordingUI ui{journal};
    RecordingCam cam{journal};
    MapPlaneInput input;
    NullEnvironment environment;
    RecordingAudio audio{journal};
    RecordingRadio radio{journal};
    NullHaptics haptics;
    RecordingAnalytics analytics{journal};
    RecordingSocial social{journal};
    RecordingReview review{journal};
    RecordingAchievements achievements{journal};
    FakeProgress progress{journal};
    // Comes after all its collaborators, so they are ready when it is built and still there when
    // it is destroyed. WithoutTutorial passes an empty function, which is how the controller
    // learns that no tutorial can be made.
    GameplayController controller{GameplayCollaborators{context, map, ui, cam, input, environment, audio, radio,
        haptics, analytics, social, review, achievements, progress,
        tutorial == WithTutorial ? MakeStandInTutorial : std::function<std::unique_ptr<ITutorialController>()>{}}};
    // The station that tests name as the source of events and as the one to upgrade. It is never
    // placed on the fake map, so it does not count among the game's stations.
    ConnectedStations warehouse{context, ConnectedStationType::Warehouse};
};

} // namespace drovenne::testing
