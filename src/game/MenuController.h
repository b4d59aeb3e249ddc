#pragma once

#include "data/Enums.h"
#include "game/ServiceScreens.h"
#include "game/actions/MenuOffers.h"
#include "kit/audio/IRadio.h"
#include "kit/haptics/IHaptics.h"
#include "platform/core/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace drovenne {

class PlayerProgress;

// The menus between games: consent on first start, the tutorial offer, the
// main menu with its guidebook and the games service's screens, the
// level-select carousel and the environment panel. It checks and applies
// the menu actions, with their sounds and the menu music; the scene flow
// above it changes screens when a level and its environment are chosen.
class MenuController {
public:
    // Seconds within which a second back press on the main menu quits.
    static constexpr float QuitPressWindow = 2.0F;

    // Opens a shipped page (terms, privacy) with the system's opener.
    using PageOpener = std::function<OpenedPage(const std::string& page)>;

    // The radio must outlive the controller.
    MenuController(PlayerProgress& records, PageOpener openPage, pebblekit::IRadio& radio);
    // Where the presses' pulses play (not owned); none plays them nowhere.
    void SetHaptics(pebblekit::IHaptics* pulses) { haptics = pulses; }

    platform::Event<LevelId, bool> LevelSelectedEvent;
    platform::Event<> EnvironmentSelectedEvent;
    // The second back press on the main menu.
    platform::Event<> QuitEvent;

    // Consent first, then the tutorial offer, then the main menu.
    void ShowMainMenu();
    // A game resumed at start-up: the menu's first showing is over.
    void SkippedShowingMainMenu() { isMainMenuAnimationShown = true; }
    // Back from a game: the level select at once.
    void ShowMenuAfterGame();
    void HideMenu() { panel = MenuPanel::None; }

    // now: seconds since start-up, for the quit hint.
    Refusal Check(const MenuAction& action) const;
    void Apply(const MenuAction& action, float now);
    // A refused press still answers: a locked card sounds the back click.
    void Refused(const MenuAction& action, Refusal refusal);
    void Frame(float now);

    MenuPanel OpenPanel() const { return panel; }
    int CardCount() const;
    int CurrentCard() const { return cardIndex; }
    LevelCardOffer Card(int index) const;
    int StarsEarned() const;
    int UnlockedLevels() const;
    bool NightView() const;
    bool Rain() const;
    bool IsTutorialToggleShown() const { return panel == MenuPanel::LevelSelect && cardIndex == 0; }
    bool IsTutorialToggleOn() const { return isTutorialToggleOn; }
    bool IsQuitHintShown() const { return quitHintShownAt.has_value(); }
    bool IsMainMenuAnimationShown() const { return isMainMenuAnimationShown; }
    void MainMenuAnimationShown() { isMainMenuAnimationShown = true; }
    const std::optional<OpenedPage>& LastOpenedPage() const { return lastOpenedPage; }
    ServiceScreenOffer ServiceScreen() const { return serviceScreens.Offer(); }
    int GuidebookPage() const { return guidebookPage; }

private:
    static std::optional<MenuPanel> PanelOf(MenuButton button);
    bool IsOnOpenPanel(MenuButton button) const;
    // The service screen the player asked for while signed out, shown when
    // that sign-in fails.
    void ServiceSignInResult(bool isSignedIn);
    Refusal CheckCard(int index, bool isClick) const;
    // A press with its sound; the back key's presses sound the same.
    void Click(MenuButton button);
    void Press(MenuButton button);
    void Back(float now);
    void SetSwitch(const SetEnvironmentSwitch& change);
    // The carousel's current card; leaving the first switches the tutorial off.
    void SetCard(int index);
    // The music switch, while the menus show: their music follows it.
    void MusicSwitched();
    void Pulse(pebblekit::HapticTypes type) const;

    PlayerProgress& records;
    PageOpener openPage;
    pebblekit::IRadio& radio;
    pebblekit::IHaptics* haptics = nullptr;
    platform::ScopedSubscriptions subscriptions;
    MenuPanel panel = MenuPanel::None;
    int cardIndex = 0;
    bool isMainMenuAnimationShown = false;
    // The player closed the tutorial offer in this run.
    bool isTutorialOfferClosed = false;
    // Off whenever the carousel leaves the first level's card.
    bool isTutorialToggleOn = false;
    std::optional<float> quitHintShownAt;
    std::optional<OpenedPage> lastOpenedPage;
    ServiceScreens serviceScreens;
    std::optional<MenuPanel> signInFor;
    int guidebookPage = 0;
};

} // namespace drovenne
