/*
 * Moves the program between the splash screen, the menus and a running game, using a cover that
 * closes over a change of scene. Boot starts the splash, and Frame then drives everything by
 * adding up time. A restart, a return to the menu or a new game first just asks for the change;
 * once the cover has closed, SceneChangerShown ends or starts the game through the host and lets
 * the cover open. Menu actions pass through Check and Submit, which refuse them until the screen
 * has settled and put an open settings panel ahead of the menus.
 */
#include "game/GameController.h"

#include "data/RuntimeData.h"
#include "map/MapSaveData.h"
#include "platform/core/Log.h"
#include "progress/PlayerProgress.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace drovenne {
namespace {

// Frame times add up with rounding; a wait of a whole number of frames ends
// on its last frame.
constexpr float TimeTolerance = 1.0e-3F;

// For a wait of 0.5, a sum of 0.4995 already counts, since 0.4995 + 0.001 is above 0.5.
bool HasPassed(float since, float wait) { return since + TimeTolerance >= wait; }

} // namespace

GameController::GameController(
    PlayerProgress& playerRecords, IGameHost& gameHost, MenuController::PageOpener openPage, pebblekit::IRadio& radio)
    : records(playerRecords),
      host(gameHost),
      menu(playerRecords, std::move(openPage), radio),
      settings(playerRecords.Store(), radio),
      signIn(playerRecords.Social())
{
    settings.SetSignIn(&signIn);
    // Choosing a level just records it. The scene change starts with the environment event and
    // reads these two fields when the cover has closed, so they must be set by then.
    subscriptions.Add(menu.LevelSelectedEvent, [this](LevelId level, bool isTutorialGame) {
        currentSelectedLevel = level;
        isTutorial = isTutorialGame;
    });
    subscriptions.Add(menu.EnvironmentSelectedEvent, [this] { ShowSceneChanger(SceneChangeType::Gameplay); });
    subscriptions.Add(menu.QuitEvent, [this] { QuitEvent.Raise(); });
}

void GameController::Boot()
{
    time = 0.0F;
    isInGame = false;
    menu.HideMenu();
    // The cover hides the screen while the game starts up.
    cover = Cover::Closed;
    isSplashShowing = true;
    isSplashChecked = false;
    splashStartedAt = time;
    // The first look is due at once, so the call below already makes it.
    nextSplashLook = time;
    splashHiddenAt.reset();
    WaitForSplashScreen();
}

// Takes note of a game without starting one through the host or moving the cover. The level is
// kept so that a later restart knows what to start.
void GameController::EnteredGame(LevelId level)
{
    currentSelectedLevel = level;
    isTutorial = false;
    isInGame = true;
    menu.HideMenu();
}

void GameController::RestartGame() { ShowSceneChanger(SceneChangeType::Restart); }

void GameController::BackToMenu() { ShowSceneChanger(SceneChangeType::MainMenu); }

void GameController::Frame(float dt)
{
    time += dt;
    WaitForSplashScreen();
    if (splashHiddenAt && HasPassed(time - *splashHiddenAt, SplashHideTime)) {
        isSplashShowing = false;
        splashHiddenAt.reset();
    }
    if (cover == Cover::Closing && HasPassed(time - coverMovedAt, CoverMoveTime)) {
        // Closed lasts just while the scene is changed: SceneChangerShown ends by setting the
        // cover to Opening, timed from this frame.
        cover = Cover::Closed;
        SceneChangerShown();
    } else if (cover == Cover::Opening && HasPassed(time - coverMovedAt, CoverOpenDelay + CoverMoveTime)) {
        cover = Cover::Open;
    }
    menu.Frame(time);
}

// Gets past its time tests once for each Boot, then resumes the stored game or shows the menu;
// isSplashChecked stops later frames from doing it again.
void GameController::WaitForSplashScreen()
{
    if (!isSplashShowing || isSplashChecked || !HasPassed(time, nextSplashLook)) {
        return;
    }
    if (!HasPassed(time - splashStartedAt, SplashShownTime)) {
        // Steps on from the planned look and not from the current time, so a late frame does not
        // shift the looks after it.
        nextSplashLook += SplashLookInterval;
        return;
    }
    isSplashChecked = true;
    // A game in progress resumes behind the splash, without the menu; one
    // that cannot be resumed stays stored and the menu shows instead.
    bool isResumed = false;
    if (const std::optional<MapSaveData> saved = records.MAPSAVE_DATA()) {
        try {
            const LevelId level = saved->gameplayData.CURRENT_LEVEL_ID();
            // The result is not used. If the lookup throws for the stored level, the catch takes
            // over before the menu or the host has been touched.
            RuntimeData::LevelData().GetLevelConfig(level);
            currentSelectedLevel = level;
            isTutorial = false;
            menu.SkippedShowingMainMenu();
            host.ResumeGame(*saved);
            // Set after ResumeGame returns, so that an exception from it leaves isResumed false
            // and leads to the menu.
            isInGame = true;
            isResumed = true;
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("The stored game could not be resumed: ") + e.what());
        }
    }
    if (!isResumed) {
        ShowMenu();
    }
    // The splash starts to hide in the same frame as the cover starts to open.
    splashHiddenAt = time;
    HideChanger();
}

void GameController::ShowMenu()
{
    isInGame = false;
    menu.ShowMainMenu();
}

// Records the change and starts the cover; the host is not called yet. A second request before the
// cover has closed replaces the first and starts the closing over.
void GameController::ShowSceneChanger(SceneChangeType kind)
{
    sceneChangeType = kind;
    cover = Cover::Closing;
    coverMovedAt = time;
}

// Runs behind the closed cover. A restart and a return to the menu end the running game first,
// while a game chosen in the menus has none to end.
void GameController::SceneChangerShown()
{
    switch (sceneChangeType) {
    case SceneChangeType::Restart:
        host.EndGame();
        // A restart is never the tutorial.
        isTutorial = false;
        host.StartGame(currentSelectedLevel, false, PlayerEnvironment());
        isInGame = true;
        break;
    case SceneChangeType::MainMenu:
        host.EndGame();
        isInGame = false;
        menu.ShowMenuAfterGame();
        break;
    case SceneChangeType::Gameplay:
        menu.HideMenu();
        host.StartGame(currentSelectedLevel, isTutorial, PlayerEnvironment());
        isInGame = true;
        break;
    }
    HideChanger();
}

void GameController::HideChanger()
{
    cover = Cover::Opening;
    coverMovedAt = time;
}

// Read anew for each start, so a changed setting also reaches a restarted game.
EnvironmentSettings GameController::PlayerEnvironment() const { return {records.NightView(), records.Weather()}; }

bool GameController::IsButtonEnabled(MenuButton button) const
{
    // Every button is in the game; the sign-in one needs a games service.
    return button != MenuButton::SignIn || settings.IsSignInOffered();
}

Refusal GameController::Check(const MenuAction& action) const
{
    if (!IsSettled()) {
        return Refusal::ScreenChanging;
    }
    // The settings sit over the menus and the game and take every action.
    if (settings.IsShown() || SettingsController::IsSettingsAction(action)) {
        return settings.Check(action);
    }
    if (isInGame) {
        return Refusal::NotOnThisScreen;
    }
    return menu.Check(action);
}

Refusal GameController::Submit(const MenuAction& action)
{
    const Refusal refusal = Check(action);
    if (refusal != Refusal::Allowed) {
        menu.Refused(action, refusal);
        return refusal;
    }
    // Tested before the action is applied: the press that opens the settings still goes to the
    // menu, and the panel is shown after it.
    if (settings.IsShown()) {
        settings.Apply(action);
    } else {
        menu.Apply(action, time);
        const auto* press = std::get_if<PressMenuButton>(&action);
        if (press != nullptr && press->button == MenuButton::Settings) {
            settings.ShowSettingsPanel();
        }
    }
    AppliedEvent.Raise(action);
    return Refusal::Allowed;
}

Screen GameController::CurrentScreen() const
{
    // Splash is reported until the stored game has been looked at. While the splash is still
    // hiding after that, the screen behind it is named.
    if (isSplashShowing && !isSplashChecked) {
        return Screen::Splash;
    }
    if (isInGame) {
        return Screen::Game;
    }
    const MenuPanel panel = menu.OpenPanel();
    return panel == MenuPanel::LevelSelect || panel == MenuPanel::Environment ? Screen::LevelSelect : Screen::Menu;
}

SceneTransition GameController::Transition() const
{
    SceneTransition transition;
    transition.time = time;
    if (isSplashShowing) {
        transition.splashTime = time - splashStartedAt;
        // Stays 0 until hiding starts, then rises to 1; halfway through SplashHideTime it is 0.5.
        transition.splashHide =
            splashHiddenAt ? std::clamp((time - *splashHiddenAt) / SplashHideTime, 0.0F, 1.0F) : 0.0F;
    }
    transition.coverClosedness = CoverClosedness();
    return transition;
}

float GameController::CoverClosedness() const
{
    const float since = time - coverMovedAt;
    switch (cover) {
    case Cover::Open:
        return 0.0F;
    case Cover::Closing:
        return std::clamp(since / CoverMoveTime, 0.0F, 1.0F);
    case Cover::Closed:
        return 1.0F;
    case Cover::Opening:
        // During the delay the difference is negative and is clamped to 0, so the cover stays
        // fully closed at 1. Half of CoverMoveTime after the delay it is at 0.5.
        return 1.0F - std::clamp((since - CoverOpenDelay) / CoverMoveTime, 0.0F, 1.0F);
    }
    return 0.0F;
}

} // namespace drovenne
