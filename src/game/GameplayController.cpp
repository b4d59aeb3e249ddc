/*
 * Runs one game at a time from start or resume to its end, turning what the map, the interface and
 * the clock report into coins, days, sounds, saves and the game-over report. Init wires the events
 * and must come first; StartGame or LoadGame then fills the context's GameplayData and ends in
 * BeginPlay, which lets Update count time. Map events change the counters until enough packages
 * are lost for Gameover, or a home or restart click goes through LeaveGame. Two flags gate the
 * clock and the saves: isActive lasts until ResetGameplay, the context's game-on flag until the
 * game ends or is left.
 */
#include "game/GameplayController.h"

#include "data/GameContext.h"
#include "data/GameplayData.h"
#include "data/RuntimeData.h"
#include "input/ICamController.h"
#include "kit/analytics/IAnalytics.h"
#include "kit/audio/IGameplayAudio.h"
#include "kit/audio/IRadio.h"
#include "kit/haptics/IHaptics.h"
#include "kit/social/IInAppReview.h"
#include "kit/social/ISocial.h"
#include "map/IInputHandler.h"
#include "map/IMapController.h"
#include "map/MapSaveData.h"
#include "map/features/IEnvironment.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/Destination.h"
#include "map/stations/NonConnectedStations.h"
#include "platform/core/Log.h"
#include "platform/core/Rounding.h"
#include "progress/IAchievementsChecker.h"
#include "progress/IProgressStore.h"
#include "progress/ObjectivesChecker.h"
#include "progress/PlayerLevelData.h"
#include "tutorial/ITutorialController.h"
#include "ui/gameplay/IGameplayUI.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace drovenne {

using pebblekit::AmbientTypes;
using pebblekit::EffectsTypes;

namespace {

// A grid step is a quarter of a world unit, and the grid's y runs along the world's z: cell (8, 4)
// lies at (2, 0, 1).
glm::vec3 WorldPosition(GridIndex index)
{
    return {0.25F * static_cast<float>(index.x), 0.0F, 0.25F * static_cast<float>(index.y)};
}

} // namespace

// The members actions and pointer are built from c, since the parameter has been moved from; c
// must therefore be declared ahead of both in the class, as members initialise in declaration
// order.
GameplayController::GameplayController(GameplayCollaborators collaborators)
    : c(std::move(collaborators)),
      actions(c.context, *this, c.mapController, c.gameplayUI, c.inputHandler),
      pointer(c.inputHandler, c.mapController, c.camController, actions)
{
}

GameplayController::~GameplayController() = default;

// Adds up half the price of the next hub beyond the level's own and half the price of one
// destination for each entry in the level's package list. Throws when an entry has no destination
// configuration.
int GameplayController::StartingCoins(const LevelConfig& level)
{
    // Prices of a fresh game: no destination bought yet, so each kind costs
    // its base price.
    const auto basePrice = static_cast<float>(RuntimeData::GameParameters().DestinationBasePrice());
    double total = 0.5 * RuntimeData::GetDCPrice(static_cast<int>(level.DcLevelData().size()));
    for (const auto& entry : level.DestinationPackageTypeData()) {
        const auto* config = RuntimeData::MapData().GetDestinationPackageConfig(entry.destinationPackageType);
        if (config == nullptr) {
            throw std::out_of_range("No destination configuration for " + EnumNameString(entry.destinationPackageType));
        }
        total += 0.5 * platform::RoundToInt(config->destinationPriceMultiplier * basePrice);
    }
    // Rounded to whole hundreds before the fixed 500 is added: a total of 1240 becomes 12
    // hundreds, so the player starts with 1700 coins.
    return platform::RoundToInt(total / 100.0) * 100 + 500;
}

// To be called once, before a game starts or loads. A second call would subscribe the handlers
// again, and one delivery would then be paid twice.
void GameplayController::Init()
{
    auto& map = c.mapController;
    map.Init();
    actions.Init();
    subscriptions.Add(map.StationAddedToNetwork, [this](Station& s) { StationAddedToNetwork(s); });
    subscriptions.Add(map.StationDragStart, [this](Station& s) { StationDragStart(s); });
    subscriptions.Add(map.StationDragging, [this](Station& s, glm::vec3 p) { StationDragging(s, p); });
    subscriptions.Add(map.StationDragEnd, [this](Station& s, bool, bool, bool) { StationDragEnd(s); });
    subscriptions.Add(map.StationAddedEvent, [this](Station& s, bool isFree) { NewStationAdded(s, isFree); });
    subscriptions.Add(map.OldStationDragStart, [this](Station& s) { OldStationDragged(s); });
    subscriptions.Add(map.PackageReceivedEvent,
        [this](Station& s, DestinationPackageType t, int cost) { PackageReceived(s, t, cost); });
    subscriptions.Add(map.PackageLostEvent, [this](Station& s) { PackageLost(s); });
    subscriptions.Add(map.KickStationPercent, [this](float p) { c.gameplayAudio.SetKickVolume(p); });
    subscriptions.Add(map.HiHatStationPercent, [this](float p) { c.gameplayAudio.SetHiHatVolume(p); });
    subscriptions.Add(map.HideStationButtons, [this] { HideStationButtons(); });
    subscriptions.Add(map.SaveMapDataEvent, [this](const MapSaveData& data) { SavePlayerGameplay(data); });
    subscriptions.Add(
        map.CoinGeneratorCoinsEarnedEvent, [this](Station& s, int qty) { CoinGeneratorCoinsEarned(s, qty); });
    subscriptions.Add(map.TrainCoinsEarnedEvent, [this](int qty) { TrainCoinsEarned(qty); });

    auto& ui = c.gameplayUI;
    ui.Init(c.inputHandler, c.camController, actions);
    subscriptions.Add(ui.MainMenuClickEvent, [this] { MainMenuClick(); });
    subscriptions.Add(ui.RestartClickEvent, [this] { RestartClick(); });
    subscriptions.Add(ui.SettingsClickEvent, [this] { SettingsClick(); });

    c.camController.Init(c.inputHandler);
}

// True as soon as a tutorial could be had: one made for an earlier game, or a factory that can
// make the first.
bool GameplayController::HasTutorial() const
{
    return tutorialController != nullptr || static_cast<bool>(c.createTutorialController);
}

// The order matters: the gameplay data must be in the context before anything reads Game(), the
// environment types before FrameLevel shows them, and the level's stations on the map before
// BeginPlay sets the bass from their count.
void GameplayController::StartGame(LevelId levelId, bool isTutorial)
{
    // Checked before anything is touched, so this refusal leaves the current state as it was.
    if (isTutorial && !HasTutorial()) {
        throw std::logic_error("GameplayController - a tutorial game needs a tutorial, and this game has none yet");
    }
    isActive = true;
    const auto& slot = RuntimeData::LevelData().LevelConfigs()[static_cast<std::size_t>(levelId)];
    if (!slot) {
        throw std::out_of_range(
            "GameplayController - no level at position " + std::to_string(static_cast<int>(levelId)));
    }
    const LevelConfig& level = *slot;
    actions.Reset();
    c.context.SetGameplayData(level);
    c.context.SetIsTutorial(isTutorial);
    GameplayData& game = Game();
    game.SetCURRENT_COINS(StartingCoins(level));
    ResetPanels();

    // Night and Rain can both be listed, while Day stands in only when neither is chosen: rain
    // without night view gives just Rain. A tutorial ignores the player's settings and is played
    // by day.
    game.CURRENT_ENV_TYPES.clear();
    if (isTutorial) {
        game.CURRENT_ENV_TYPES.push_back(EnvironmentTypes::Day);
    } else {
        if (c.progress.NightView()) {
            game.CURRENT_ENV_TYPES.push_back(EnvironmentTypes::Night);
        }
        if (c.progress.Weather()) {
            game.CURRENT_ENV_TYPES.push_back(EnvironmentTypes::Rain);
        }
        if (game.CURRENT_ENV_TYPES.empty()) {
            game.CURRENT_ENV_TYPES.push_back(EnvironmentTypes::Day);
        }
    }

    if (isTutorial) {
        // Made at the first tutorial game and kept, so later tutorials reuse it and ordinary games
        // merely switch it off.
        if (!tutorialController) {
            tutorialController = c.createTutorialController();
        }
        tutorialController->SetActive(true);
        tutorialController->StartTutorial();
        // The lessons begin with the clock stopped: the game will be on, but a time scale of 0
        // keeps Update from advancing the day.
        SetPause(true);
    } else if (tutorialController) {
        tutorialController->SetActive(false);
    }

    FrameLevel(level);
    c.mapController.SetupLevel();
    BeginPlay();
}

// Unlike StartGame, this takes coins, day, counters and environment types from the save and
// computes none of them afresh. The saved data still has to be in the context first, because the
// panels and the level are looked up by its level id.
void GameplayController::LoadGame(const MapSaveData& mapSaveData)
{
    isActive = true;
    actions.Reset();
    c.context.SetGameplayData(mapSaveData.gameplayData);
    GameplayData& game = Game();
    // A game saved while paused or fast-forwarding resumes at normal speed.
    game.GAME_TIME_SCALE = 1.0F;
    ResetPanels();
    const LevelConfig& level = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    FrameLevel(level);
    c.mapController.LoadLevel(mapSaveData);
    BeginPlay();
}

// Needs the gameplay data in place, since the player's record is found by its level id. Without a
// record all three objectives count as unmet.
void GameplayController::ResetPanels()
{
    std::array<bool, 3> met{};
    if (const PlayerLevelData* record = c.progress.GetPlayerLevelData(Game().CURRENT_LEVEL_ID())) {
        for (int i = 0; i < 3; ++i) {
            met[static_cast<std::size_t>(i)] = record->Objective(i);
        }
    }
    actions.PanelState().Reset(met);
}

void GameplayController::FrameLevel(const LevelConfig& level)
{
    c.camController.SetupCam(WorldPosition(level.WarehousePos()));
    c.environment.SetEnvironment(Game().CURRENT_ENV_TYPES, level.BgMat());
}

void GameplayController::BeginPlay()
{
    c.gameplayUI.ShowUI();
    c.gameplayAudio.Play();
    // A resumed network plays with the bass it has earned.
    UpdateBassVolume();
    if (HasRain()) {
        c.radio.PlayAmbient(AmbientTypes::RainAmbient);
    }
    // Comes last, because from here on Update advances the clock and TrySaveGame may write the
    // game, and both need the level fully set up.
    c.context.SetIsGameOn(true);
}

// Clears the map, the interface and the pending actions of the finished game. With isActive off,
// Update and TrySaveGame do nothing until the next StartGame or LoadGame.
void GameplayController::ResetGameplay()
{
    if (tutorialController) {
        tutorialController->SetActive(false);
    }
    c.mapController.ClearMap();
    c.gameplayUI.ClearUI();
    actions.Reset();
    isActive = false;
}

void GameplayController::CommonUIHidden() { c.gameplayUI.CommonUIHidden(); }

void GameplayController::Update(float dt)
{
    // A paused game passes this check; it is the time scale of 0 that holds its clock.
    if (!isActive || !c.context.IsGameOn()) {
        return;
    }
    GameplayData& game = Game();
    const float secondsPerDay = RuntimeData::GameParameters().SecondsPerDay();
    game.GAME_TIME += dt * game.GAME_TIME_SCALE;
    // The share of the current day that has passed. With days of 60 seconds, 90 seconds of game
    // time on day 2 give 1.5 + 1 - 2 = 0.5.
    game.EFFECTIVE_DAY_TIME = game.GAME_TIME / secondsPerDay + 1.0F - static_cast<float>(game.DAY());
    // At most one day ends per frame.
    if (game.DAY() < static_cast<int>(std::trunc(game.GAME_TIME / secondsPerDay)) + 1) {
        // The share above was worked out with the old day number, so in this frame it has run to
        // about 1 or beyond; the next frame that counts time brings it back down.
        DayOver();
    }
}

void GameplayController::DayOver()
{
    GameplayData& game = Game();
    game.SetDAY(game.DAY() + 1);
    // Uses the number already raised, so the reward is 100 times the day just finished: ending day
    // 3 makes DAY 4 and pays 400 - 100 = 300.
    const int reward = 100 * game.DAY() - 100;
    c.gameplayUI.ShowDayComplete(reward);
    game.SetCURRENT_COINS(game.CURRENT_COINS() + reward);
    game.SetCOINS_EARNED(game.COINS_EARNED() + reward);
    // Running totals, not the day's own figures, and taken after the reward so that it belongs to
    // the finished day. MakeGameoverReport subtracts neighbours to get each day's share.
    game.DAY_END_DELIVERED.push_back(game.PACKAGES_DELIVERED());
    game.DAY_END_COINS_EARNED.push_back(game.COINS_EARNED());
    // Saved last, so a resumed game has the new day, its reward and the tallies together.
    TrySaveGame();
}

// Resuming returns to normal speed, whatever the speed was before the pause.
void GameplayController::SetPause(bool isPause)
{
    Game().GAME_TIME_SCALE = isPause ? 0.0F : 1.0F;
    c.mapController.SetStationsPause(isPause);
}

void GameplayController::CompleteTutorial() { c.progress.CompleteTutorial(); }

void GameplayController::SetTimeScaleMode(GameplayTimeScaleState state)
{
    switch (state) {
    case GameplayTimeScaleState::Play:
        SetPause(false);
        c.radio.PlayEffect(EffectsTypes::UIButtonClick);
        break;
    case GameplayTimeScaleState::Pause:
        SetPause(true);
        c.radio.PlayEffect(EffectsTypes::UIBackButtonClick);
        break;
    case GameplayTimeScaleState::FastForward:
        SetPause(false);
        // Must follow SetPause, which has just set the scale to 1.
        Game().GAME_TIME_SCALE = 2.0F;
        c.radio.PlayEffect(EffectsTypes::UIBackButtonClick);
        break;
    }
}

// Pauses the music and rain along with the clock, where Gameover and LeaveGame stop them.
void GameplayController::UIPauseClick(bool isPause)
{
    c.gameplayUI.CheckGameplayTimeScale();
    SetPause(isPause);
    if (isPause) {
        c.gameplayAudio.Pause();
        if (HasRain()) {
            c.radio.PauseAmbient(AmbientTypes::RainAmbient);
        }
    } else {
        c.gameplayAudio.Play();
        if (HasRain()) {
            c.radio.PlayAmbient(AmbientTypes::RainAmbient);
        }
    }
}

// Books a new station. A free one is not paid for, and among free stations only hubs are counted.
// Prices depend on how many already stand, so each is charged before its count goes up; swapping
// the two would charge for the station after it.
void GameplayController::NewStationAdded(Station& station, bool isFree)
{
    GameplayData& game = Game();
    if (auto* connected = dynamic_cast<ConnectedStations*>(&station)) {
        if (connected->StationType() == ConnectedStationType::DC) {
            // The price counts the hubs already standing, the level's own included.
            if (!isFree) {
                game.SetCURRENT_COINS(game.CURRENT_COINS() - RuntimeData::GetDCPrice(game.CURRENT_DC()));
            }
            game.SetCURRENT_DC(game.CURRENT_DC() + 1);
            if (!isFree) {
                UpdateBassVolume();
            }
        } else if (connected->StationType() == ConnectedStationType::Destination && !isFree) {
            const auto type = static_cast<Destination&>(*connected).DestinationPackageType();
            game.SetCURRENT_COINS(game.CURRENT_COINS() - c.context.GetDestinationPrice(type));
            game.AddDestination(type);
            UpdateBassVolume();
        }
    } else if (dynamic_cast<NonConnectedStations*>(&station) != nullptr && !isFree) {
        game.SetCURRENT_COINS(
            game.CURRENT_COINS() - RuntimeData::GetCoinGeneratorsPrice(game.CURRENT_COIN_GENERATORS()));
        game.SetCURRENT_COIN_GENERATORS(game.CURRENT_COIN_GENERATORS() + 1);
    }
}

// Each station bought adds 1/32 to the bass. The level's own hubs are part of CURRENT_DC and are
// taken off again: 5 destinations and 4 hubs on a level that began with 1 make 8 bought and a
// volume of 0.25.
void GameplayController::UpdateBassVolume()
{
    const GameplayData& game = Game();
    const auto& level = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    const int bought = game.CURRENT_DESTINATIONS() + game.CURRENT_DC() - static_cast<int>(level.DcLevelData().size());
    c.gameplayAudio.SetBassVolume(static_cast<float>(bought) * 0.03125F);
}

void GameplayController::UpgradeClick(ConnectedStationUpgradeType type)
{
    GameplayData& game = Game();
    // The price is read and charged before the map applies the upgrade, so it is the one that was
    // on offer at the press.
    game.SetCURRENT_COINS(game.CURRENT_COINS() - actions.OfferFor(type).price);
    c.mapController.StationUpgrade(type);
    c.radio.PlayEffect(
        type == ConnectedStationUpgradeType::Storage ? EffectsTypes::StorageUpgrade : EffectsTypes::ConnectionUpgrade);
    c.haptics.PlayHaptic(pebblekit::HapticTypes::Success);
    if (type == ConnectedStationUpgradeType::Storage) {
        game.SetTOTAL_STORAGE_UPGRADES(game.TOTAL_STORAGE_UPGRADES() + 1);
    } else {
        game.SetTOTAL_CONNECTION_UPGRADES(game.TOTAL_CONNECTION_UPGRADES() + 1);
    }
    // Closes the station's buttons as a confirmation would, but silently, since the upgrade has
    // already played its own sound.
    DestinationConfirmButtonsClick(true, false);
}

void GameplayController::PackageReceived(Station& station, DestinationPackageType, int deliveryCost)
{
    c.gameplayUI.ShowPackageDeliveredUI(station, deliveryCost);
    GameplayData& game = Game();
    game.SetPACKAGES_DELIVERED(game.PACKAGES_DELIVERED() + 1);
    CoinsEarned(deliveryCost, true);
}

// The one place where income raises both the purse and the lifetime total; spending lowers
// CURRENT_COINS alone, so COINS_EARNED keeps what was earned.
void GameplayController::CoinsEarned(int qty, bool isPlayAudio)
{
    GameplayData& game = Game();
    game.SetCURRENT_COINS(game.CURRENT_COINS() + qty);
    game.SetCOINS_EARNED(game.COINS_EARNED() + qty);
    if (isPlayAudio) {
        const int note = c.context.SoundRandom().Index(5);
        // Picks one of five notes by offset from PackageReceivedC, so those effects must stay next
        // to each other in the enum.
        c.radio.PlayEffect(static_cast<EffectsTypes>(static_cast<int>(EffectsTypes::PackageReceivedC) + note));
    }
}

void GameplayController::CoinGeneratorCoinsEarned(Station& station, int qty)
{
    c.gameplayUI.ShowCoinGenerationUI(station, qty);
    CoinsEarned(qty, true);
    GameplayData& game = Game();
    // A breakdown of income CoinsEarned has already counted, so it must not be added to
    // COINS_EARNED again.
    game.SetCOIN_GENERATOR_COINS_EARNED(game.COIN_GENERATOR_COINS_EARNED() + qty);
}

void GameplayController::TrainCoinsEarned(int qty)
{
    // Train income is booked without a note.
    CoinsEarned(qty, false);
    GameplayData& game = Game();
    game.SetTRAIN_COINS_EARNED(game.TRAIN_COINS_EARNED() + qty);
}

void GameplayController::PackageLost(Station& station)
{
    c.gameplayUI.ShowPackageLostUI(station);
    GameplayData& game = Game();
    game.SetPACKAGES_LOST(game.PACKAGES_LOST() + 1);
    c.radio.PlayEffect(EffectsTypes::PackageLost);
    c.haptics.PlayHaptic(pebblekit::HapticTypes::Failure);
    const auto& level = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID());
    // A loss reported after the game has ended must not end it twice.
    if (game.PACKAGES_LOST() >= level.PackagesToLoseForGameover() && c.context.IsGameOn()) {
        Gameover();
        // An empty save replaces the game in progress, so a finished game is not handed on for
        // resuming.
        SavePlayerGameplay(std::nullopt);
    }
}

// Ends the game once: stops play, updates the player's record, opens the game-over panel and tells
// the listeners. The record has to be compared before it is overwritten, as the high score and the
// newly earned stars come from the difference.
void GameplayController::Gameover()
{
    c.gameplayUI.CheckGameplayTimeScale();
    SetPause(true);
    // Switched off before the map winds down, so a loss reported meanwhile is counted but cannot
    // start a second game over.
    c.context.SetIsGameOn(false);
    c.gameplayAudio.Stop();
    if (HasRain()) {
        c.radio.StopAmbient(AmbientTypes::RainAmbient);
    }
    c.mapController.Gameover();
    c.camController.ShowGameover();

    const GameplayData& game = Game();
    const LevelId levelId = game.CURRENT_LEVEL_ID();
    c.analytics.SendEvent("game_over",
        {{"level", EnumNameString(levelId)}, {"score", std::to_string(game.PACKAGES_DELIVERED())},
            {"time", std::to_string(game.GAME_TIME)}});

    PlayerLevelData* record = c.progress.GetPlayerLevelData(levelId);
    bool isHighscore = false;
    // Equalling the old score is not a new high score. A level without a record never reports one.
    if (record != nullptr && game.PACKAGES_DELIVERED() > record->HIGHSCORE()) {
        record->SetHIGHSCORE(game.PACKAGES_DELIVERED());
        isHighscore = true;
    }
    try {
        c.social.ReportScore(RuntimeData::GetLeaderboardIdFromLevelId(levelId), game.PACKAGES_DELIVERED());
    } catch (const std::out_of_range&) {
        // A level without a leaderboard loses only its score report; the rest of the game over
        // goes on.
        platform::Log::Error("Gameplay controller Gameover - Leaderboard Id not present to report score!");
    }

    std::array<bool, 3> completed = ObjectivesChecker::CheckObjectives(game);
    std::array<bool, 3> animate{false, false, false};
    int newStars = 0;
    if (record != nullptr) {
        // Merges this game with the record. If the record holds the first objective and this game
        // met just the second, the card shows both as completed, animates the second and counts
        // one new star.
        for (int i = 0; i < 3; ++i) {
            if (!record->Objective(i) && completed[static_cast<std::size_t>(i)]) {
                animate[static_cast<std::size_t>(i)] = true;
                record->SetObjective(i, true);
                ++newStars;
            } else if (record->Objective(i)) {
                completed[static_cast<std::size_t>(i)] = true;
            }
        }
    }

    c.context.AddToStarsEarned(newStars);
    // Counted before the card, so the rating prompt counts this game too.
    c.progress.AddGameStats(game);
    GameoverReport report = MakeGameoverReport(isHighscore, completed, animate);
    report.isRatingPrompt = GamePanels::IsRatingPromptDue(c.progress.RatingPrompt());
    actions.PanelState().OpenGameover(report);
    // The interface gets the report the panel state keeps, which includes the rating flag, not the
    // local one.
    c.gameplayUI.ShowGameover(actions.Panels().gameover);
    GameoverEvent.Raise();

    c.achievementsChecker.CheckAchievements(
        game, c.mapController.WarehouseStorageCapacity(), game.PACKAGES_DELIVERED_BEFORE_UPGRADE());
    // Comes after the record, the game's stats and the achievements check, so their changes are in
    // place when the save is asked for.
    c.progress.SaveCloud();
}

// Splits the running totals into one entry per day. Totals of 10 and 25 deliveries at two day ends
// and 32 at the finish give 10, 15 and 7. A game lost on its first day has a single entry. The
// rating flag starts false and is set by Gameover.
GameoverReport GameplayController::MakeGameoverReport(
    bool isHighscore, const std::array<bool, 3>& completed, const std::array<bool, 3>& animate) const
{
    const GameplayData& game = Game();
    GameoverReport report{game.PACKAGES_DELIVERED(), isHighscore, completed, animate, false, {}};
    DayTally before;
    // The shorter list decides, so both can be indexed by the same day.
    const std::size_t days = std::min(game.DAY_END_DELIVERED.size(), game.DAY_END_COINS_EARNED.size());
    for (std::size_t day = 0; day <= days; ++day) {
        // The last entry is the day the game ended in.
        const DayTally atEnd = day < days ? DayTally{game.DAY_END_DELIVERED[day], game.DAY_END_COINS_EARNED[day]}
                                          : DayTally{game.PACKAGES_DELIVERED(), game.COINS_EARNED()};
        report.days.push_back({atEnd.delivered - before.delivered, atEnd.coinsEarned - before.coinsEarned});
        before = atEnd;
    }
    return report;
}

void GameplayController::LeaveGame()
{
    c.gameplayAudio.StopImmediate();
    c.context.SetIsGameOn(false);
    // HasRain reads the gameplay data, so the check that there is any must come first.
    if (c.context.HasCurrentGameplayData() && HasRain()) {
        c.radio.StopAmbient(AmbientTypes::RainAmbient);
    }
    SavePlayerGameplay(std::nullopt);
}

// Listeners are told after LeaveGame, so they find the sound stopped, the game off and the empty
// save handed over.
void GameplayController::MainMenuClick()
{
    LeaveGame();
    MainMenuClickEvent.Raise();
}

void GameplayController::RestartClick()
{
    LeaveGame();
    RestartClickEvent.Raise();
}

void GameplayController::SettingsClick() { SettingsClickEvent.Raise(); }

// Records the answer and returns whether thanks are due, which is the case only when Rate was
// pressed and StartReview returned false. Rate and No both mark the prompt as complete, so it is
// not due again.
bool GameplayController::RatingClick(RatingButtonType button)
{
    const RatingPromptState state = c.progress.RatingPrompt();
    bool isThanked = false;
    switch (button) {
    case RatingButtonType::Rate:
        c.progress.SaveRatingPrompt(state.lastRatingPopupGame, true);
        c.radio.PlayEffect(EffectsTypes::UIButtonClick);
        isThanked = !c.review.StartReview();
        break;
    case RatingButtonType::Later:
        // Storing the current game count restarts the wait: postponed after game 7, the prompt is
        // next due after game 10.
        c.progress.SaveRatingPrompt(state.totalGames, state.isRatingComplete);
        c.radio.PlayEffect(EffectsTypes::UIBackButtonClick);
        break;
    case RatingButtonType::No:
        c.progress.SaveRatingPrompt(state.lastRatingPopupGame, true);
        c.radio.PlayEffect(EffectsTypes::UIBackButtonClick);
        break;
    }
    return isThanked;
}

void GameplayController::TrySaveGame()
{
    // A tutorial game resumed would come back without its lessons, so it is
    // kept only once they are over; an ordinary game is always kept, or a
    // player who never played the tutorial would lose it.
    const bool isTutorialDone = c.progress.IsTutorialCompleted() || !c.context.IsTutorial();
    // The game-on check also keeps a game that is over or left from being saved again after its
    // empty save.
    if (isActive && isTutorialDone && c.context.IsGameOn()) {
        c.mapController.SaveMapData();
    }
}

void GameplayController::SavePlayerGameplay(const std::optional<MapSaveData>& mapSaveData)
{
    c.progress.SavePlayerGameplay(mapSaveData);
}

// Reads the current game's data, so it may be called only while the context has some.
bool GameplayController::HasRain() const
{
    const auto& envs = Game().CURRENT_ENV_TYPES;
    return std::find(envs.begin(), envs.end(), EnvironmentTypes::Rain) != envs.end();
}

void GameplayController::StationAddedToNetwork(Station& station)
{
    // Other kinds, such as coin generators, get no station display.
    if (dynamic_cast<ConnectedStations*>(&station) != nullptr) {
        c.gameplayUI.ShowStationUI(station);
    }
}

void GameplayController::StationDragStart(Station&) { c.camController.StationDragStart(); }

void GameplayController::StationDragging(Station&, glm::vec3 position) { c.camController.StationDragging(position); }

void GameplayController::StationDragEnd(Station& station) { c.camController.StationDragEnd(station.Position()); }

void GameplayController::OldStationDragged(Station& station)
{
    c.camController.OldStationClick(station.Position());
    c.gameplayUI.SetDestinationPanelState(HUDPanelState::Hidden);
}

void GameplayController::HideStationButtons()
{
    c.camController.SetZoomAllowed(true);
    c.gameplayUI.SetDestinationPanelState(HUDPanelState::Close);
}

// A choice that is neither a hub nor a coin generator is taken as a destination, the only kind for
// which choice.type is used.
void GameplayController::BuildButtonDown(BuildChoice choice, glm::vec3 mapPoint)
{
    if (choice.kind == BuildKind::Hub) {
        c.mapController.DcPointerDown(mapPoint);
        return;
    }
    if (choice.kind == BuildKind::CoinGenerator) {
        c.mapController.CoinGeneratorPointerDown(mapPoint);
        return;
    }
    c.mapController.DestinationPointerDown(choice.type, mapPoint);
}

void GameplayController::DestinationConfirmButtonsClick(bool isYes, bool isPlayAudio)
{
    c.camController.SetZoomAllowed(true);
    // Fetched before the map handles the answer, which may change the current station, so the
    // event names the one the answer was about.
    Station* station = c.mapController.CurrentStation();
    c.mapController.DestinationConfirmButtonsClick(isYes, isPlayAudio);
    PlacementConfirmedEvent.Raise(station, isYes);
}

} // namespace drovenne
