#pragma once

#include "data/Enums.h"
#include "game/HeadlessProgressStore.h"
#include "game/LinklySignInButton.h"
#include "game/MenuController.h"
#include "game/SettingsController.h"
#include "game/actions/MenuOffers.h"
#include "platform/core/Event.h"

#include <optional>

namespace drovenne {

class PlayerProgress;
struct MapSaveData;

// What the scene flow asks of whoever runs the games.
class IGameHost {
public:
    virtual ~IGameHost() = default;
    // A new game of the level, with the player's environment.
    virtual void StartGame(LevelId level, bool isTutorial, EnvironmentSettings environment) = 0;
    // The stored game resumed; throws when it cannot be, leaving it stored.
    virtual void ResumeGame(const MapSaveData& saved) = 0;
    // The running game torn down.
    virtual void EndGame() = 0;
};

// What the cover does when it has closed.
enum class SceneChangeType { Gameplay = 0, MainMenu = 1, Restart = 2 };

// The scene flow: the splash at start-up, then the stored game resumed or
// the menus, and every later change between menu and game (a level chosen,
// home, restart) behind the full-screen cover, which closes, lets the content
// change, and opens again. Time is the flow's own, advanced frame by frame,
// so a headless run goes through the same screens at the same frames.
class GameController : public IMenuActions {
public:
    // The logos slide in; the splash is done this long after start-up.
    static constexpr float SplashLogoDelay = 0.5F;
    static constexpr float SplashSecondLogoDelay = 1.5F;
    static constexpr float SplashLogoMoveTime = 1.0F;
    static constexpr float SplashHoldTime = 1.0F;
    static constexpr float SplashShownTime = SplashSecondLogoDelay + SplashLogoMoveTime + SplashHoldTime;
    // How often start-up looks whether the splash is done.
    static constexpr float SplashLookInterval = 0.5F;
    static constexpr float SplashHideTime = 0.5F;
    // The cover closes, then opens after a pause.
    static constexpr float CoverMoveTime = 0.5F;
    static constexpr float CoverOpenDelay = 0.5F;

    // The radio plays the menus' sounds and music and must outlive the flow.
    GameController(
        PlayerProgress& records, IGameHost& host, MenuController::PageOpener openPage, pebblekit::IRadio& radio);

    // The application starts: cover closed, splash showing.
    void Boot();
    // A game started straight away (a chosen level on the command line, a
    // script's start): restart and home work from it as from any game.
    void EnteredGame(LevelId level);
    // The running game's restart and home buttons, once applied.
    void RestartGame();
    void BackToMenu();
    // The running game's settings button, once applied: the settings over it.
    void ShowSettingsPanel() { settings.ShowSettingsPanel(); }

    void Frame(float dt);

    // The second back press on the main menu.
    platform::Event<> QuitEvent;

    Refusal Check(const MenuAction& action) const override;
    Refusal Submit(const MenuAction& action) override;
    Screen CurrentScreen() const override;
    SceneTransition Transition() const override;
    bool IsMainMenuAnimationSkipped() const override { return menu.IsMainMenuAnimationShown(); }
    MenuPanel OpenPanel() const override { return menu.OpenPanel(); }
    bool IsButtonEnabled(MenuButton button) const override;
    int CardCount() const override { return menu.CardCount(); }
    int CurrentCard() const override { return menu.CurrentCard(); }
    LevelCardOffer Card(int index) const override { return menu.Card(index); }
    int StarsEarned() const override { return menu.StarsEarned(); }
    int UnlockedLevels() const override { return menu.UnlockedLevels(); }
    bool NightView() const override { return menu.NightView(); }
    bool IsTutorialToggleShown() const override { return menu.IsTutorialToggleShown(); }
    bool IsTutorialToggleOn() const override { return menu.IsTutorialToggleOn(); }
    bool Rain() const override { return menu.Rain(); }
    bool IsQuitHintShown() const override { return menu.IsQuitHintShown(); }
    const std::optional<OpenedPage>& LastOpenedPage() const override { return menu.LastOpenedPage(); }
    ServiceScreenOffer ServiceScreen() const override { return menu.ServiceScreen(); }
    int GuidebookPage() const override { return menu.GuidebookPage(); }
    bool IsSettingsShown() const override { return settings.IsShown(); }
    bool IsShowingLanguages() const override { return settings.IsShowingLanguages(); }
    bool IsSwitchOn(SettingsSwitch which) const override { return settings.IsOn(which); }
    pebblekit::LanguageType Language() const override { return settings.Language(); }
    bool IsSignedIn() const override { return settings.IsSignedIn(); }

    MenuController& Menu() { return menu; }
    SettingsController& Settings() { return settings; }
    // Seconds since Boot (or since construction, without one).
    float Time() const { return time; }
    bool IsCoverShown() const { return cover != Cover::Open; }
    // Nothing moving: the cover is open and the splash gone.
    bool IsSettled() const { return cover == Cover::Open && !isSplashShowing; }
    LevelId CurrentSelectedLevel() const { return currentSelectedLevel; }

private:
    enum class Cover { Open = 0, Closing = 1, Closed = 2, Opening = 3 };

    void WaitForSplashScreen();
    void ShowMenu();
    void ShowSceneChanger(SceneChangeType kind);
    void SceneChangerShown();
    void HideChanger();
    EnvironmentSettings PlayerEnvironment() const;
    float CoverClosedness() const;

    PlayerProgress& records;
    IGameHost& host;
    MenuController menu;
    SettingsController settings;
    LinklySignInButton signIn;
    platform::ScopedSubscriptions subscriptions;
    float time = 0.0F;
    bool isSplashShowing = false;
    bool isSplashChecked = false;
    float splashStartedAt = 0.0F;
    float nextSplashLook = 0.0F;
    std::optional<float> splashHiddenAt;
    Cover cover = Cover::Open;
    float coverMovedAt = 0.0F;
    SceneChangeType sceneChangeType = SceneChangeType::Gameplay;
    bool isInGame = false;
    LevelId currentSelectedLevel = LevelId::DrovenneHQ;
    bool isTutorial = false;
};

} // namespace drovenne
