#pragma once

#include "data/Enums.h"
#include "data/GameContext.h"
#include "game/GameActions.h"
#include "game/PointerActions.h"
#include "platform/core/Event.h"
#include "tutorial/ITutorialHost.h"
#include "ui/gameplay/HUDTypes.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace pebblekit {
class IAnalytics;
class IGameplayAudio;
class IHaptics;
class IInAppReview;
class IRadio;
class ISocial;
} // namespace pebblekit

namespace drovenne {

class IAchievementsChecker;
class ICamController;
class IEnvironment;
class IGameplayUI;
class IInputHandler;
class IMapController;
class IProgressStore;
class ITutorialController;
class Station;
struct LevelConfig;
struct MapSaveData;

// Everything a running game talks to. Not owned.
struct GameplayCollaborators {
    GameContext& context;
    IMapController& mapController;
    IGameplayUI& gameplayUI;
    ICamController& camController;
    IInputHandler& inputHandler;
    IEnvironment& environment;
    pebblekit::IGameplayAudio& gameplayAudio;
    pebblekit::IRadio& radio;
    pebblekit::IHaptics& haptics;
    pebblekit::IAnalytics& analytics;
    pebblekit::ISocial& social;
    pebblekit::IInAppReview& review;
    IAchievementsChecker& achievementsChecker;
    IProgressStore& progress;
    // Makes the tutorial controller on the first tutorial game.
    std::function<std::unique_ptr<ITutorialController>()> createTutorialController;
};

// Runs one game on one level: the day clock, the time scale, the coins and
// losses reported by the map, game over and the record keeping after it.
// Players change the game only through its actions (Actions()); the apply
// steps below are what an allowed action does.
class GameplayController : public ITutorialHost {
public:
    // The game clock counts in floats. In frames of 1/60 s (or 1/30 s fast
    // forward) it keeps time to within a few percent up to this many game
    // seconds; past them a frame moves it by nearly two frames' worth, and
    // from twice as many on, not at all.
    static constexpr double MaxGameSeconds = 262144.0;

    explicit GameplayController(GameplayCollaborators collaborators);
    ~GameplayController() override;
    GameplayController(const GameplayController&) = delete;
    GameplayController& operator=(const GameplayController&) = delete;

    platform::Event<> MainMenuClickEvent;
    platform::Event<> RestartClickEvent;
    platform::Event<> SettingsClickEvent;
    platform::Event<> GameoverEvent;

    void Init();
    // A tutorial game starts paused for the tutorial to lead it; with none
    // it would wait for ever, so it is refused (std::logic_error) and nothing
    // is set up.
    void StartGame(LevelId levelId, bool isTutorial);
    bool HasTutorial() const;
    void LoadGame(const MapSaveData& mapSaveData);
    void ResetGameplay();
    void CommonUIHidden();

    // One frame of the day clock; dt is the frame's real duration.
    void Update(float dt);

    // The one road for player actions into this game.
    GameActions& Actions() override { return actions; }

    void SetPause(bool isPause) override;
    void CompleteTutorial() override;
    void SetTimeScaleMode(GameplayTimeScaleState state);
    void UIPauseClick(bool isPause);
    // The selected station's next level of the upgrade, at its price.
    void UpgradeClick(ConnectedStationUpgradeType type);
    // A build button: a new station of the choice appears at the map point.
    void BuildButtonDown(BuildChoice choice, glm::vec3 mapPoint);
    void DestinationConfirmButtonsClick(bool isYes, bool isPlayAudio);
    void CoinsEarned(int qty, bool isPlayAudio);
    void TrySaveGame();
    void SavePlayerGameplay(const std::optional<MapSaveData>& mapSaveData);
    void MainMenuClick();
    void RestartClick();
    void SettingsClick();
    // The player's answer to the rating prompt, stored and saved; Rate
    // starts the review. Returns whether the prompt should thank the player
    // itself, because there was no review to start.
    bool RatingClick(RatingButtonType button);

    bool IsActive() const { return isActive; }
    ITutorialController* TutorialController() const { return tutorialController.get(); }

    // Coins a new game of the level starts with.
    static int StartingCoins(const LevelConfig& level);

private:
    // The camera and the environment over the level's warehouse.
    void FrameLevel(const LevelConfig& level);
    // Interface, music and rain on; the game runs.
    void BeginPlay();
    void DayOver();
    void Gameover();
    // The panels of a new or resumed game, with the level's record.
    void ResetPanels();
    GameoverReport MakeGameoverReport(
        bool isHighscore, const std::array<bool, 3>& completed, const std::array<bool, 3>& animate) const;
    void LeaveGame();
    GameplayData& Game() const { return c.context.CurrentGameplayData(); }
    bool HasRain() const;

    void NewStationAdded(Station& station, bool isFree);
    void PackageReceived(Station& station, DestinationPackageType type, int deliveryCost);
    void PackageLost(Station& station);
    void CoinGeneratorCoinsEarned(Station& station, int qty);
    void TrainCoinsEarned(int qty);
    void UpdateBassVolume();

    void StationAddedToNetwork(Station& station);
    void StationDragStart(Station& station);
    void StationDragging(Station& station, glm::vec3 position);
    void StationDragEnd(Station& station);
    void OldStationDragged(Station& station);
    void HideStationButtons();

    GameplayCollaborators c;
    GameActions actions;
    PointerActions pointer;
    std::unique_ptr<ITutorialController> tutorialController;
    bool isActive = false;
    platform::ScopedSubscriptions subscriptions;
};

} // namespace drovenne
