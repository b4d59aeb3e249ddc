/*
 * Runs the menus as a state machine around one open panel. Check tells whether an action fits that
 * panel and changes nothing; Apply carries the action out without checking again, so Check has to
 * come first. Button presses pass through Click, which sounds them, to Press, which changes the
 * panel, and the back key is turned into the same presses. A chosen level is announced first and
 * its environment second, and the listeners start the game from there. Sign-in results, service
 * screens and the music switch arrive through subscriptions made in the constructor.
 */
#include "game/MenuController.h"

#include "data/RuntimeData.h"
#include "kit/social/Linkly.h"
#include "progress/PlayerLevelData.h"
#include "progress/PlayerProgress.h"

#include <utility>

namespace drovenne {
namespace {

// Joins several lambdas into one callable by inheriting each one's call operator, so that
// std::visit picks the lambda for the action's type. An action type without a matching lambda does
// not compile, which points to the visits below when a new one is added.
template <typename... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Works out the base classes from the lambdas in the braces, whose types have no names to write.
template <typename... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

using pebblekit::AmbientTypes;
using pebblekit::EffectsTypes;

// The sound of a button press; leaving a screen sounds the back click.
EffectsTypes SoundOf(MenuButton button)
{
    // A button not listed among the back buttons gets the ordinary click, so a new button that
    // leaves a screen has to be added to the list.
    switch (button) {
    case MenuButton::CloseTutorial:
    case MenuButton::Home:
    case MenuButton::Back:
    case MenuButton::CloseService:
        return EffectsTypes::UIBackButtonClick;
    default:
        return EffectsTypes::UIButtonClick;
    }
}

} // namespace

MenuController::MenuController(PlayerProgress& playerRecords, PageOpener opener, pebblekit::IRadio& menuRadio)
    : records(playerRecords), openPage(std::move(opener)), radio(menuRadio), serviceScreens(playerRecords.Social())
{
    // The handlers capture this, so the controller must stay at one address while they are
    // subscribed.
    subscriptions.Add(records.Store().StowlyLocal().MusicValueChangeEvent, [this] { MusicSwitched(); });
    pebblekit::Linkly& linkly = records.Social();
    // The service panels open here, on Linkly's event; Press only asks Linkly for the screen and
    // leaves the panel as it was.
    subscriptions.Add(linkly.LeaderboardScreenEvent, [this](const std::string& psId) {
        panel = MenuPanel::Leaderboards;
        serviceScreens.OpenLeaderboard(psId);
    });
    subscriptions.Add(linkly.AchievementScreenEvent, [this] {
        panel = MenuPanel::Achievements;
        serviceScreens.OpenAchievements();
    });
    subscriptions.Add(linkly.AuthenticationResultEvent, [this](bool isSignedIn) { ServiceSignInResult(isSignedIn); });
}

void MenuController::ServiceSignInResult(bool isSignedIn)
{
    // The request is taken and cleared whatever the result, so a later sign-in from elsewhere,
    // such as the settings, cannot open a screen the player asked for long before.
    const std::optional<MenuPanel> asked = std::exchange(signInFor, std::nullopt);
    // Signed in, the player presses again, as with the service's own screens.
    if (isSignedIn || !asked || panel != MenuPanel::MainMenu) {
        return;
    }
    // Reached only after a failed sign-in that began from a service button, with the main menu
    // still open. A player who has moved on to another panel is not pulled away from it.
    panel = *asked;
    serviceScreens.ShowSignedOut();
}

void MenuController::Pulse(pebblekit::HapticTypes type) const
{
    if (haptics != nullptr) {
        haptics->PlayHaptic(type);
    }
}

void MenuController::MusicSwitched()
{
    // No open panel means the menus are hidden, and turning the music on during a game must not
    // start the menu's ambient over it.
    if (panel == MenuPanel::None) {
        return;
    }
    if (records.Store().StowlyLocal().MUSIC()) {
        radio.PlayAmbient(AmbientTypes::MenuAmbient);
    } else {
        radio.PauseAmbient(AmbientTypes::MenuAmbient);
    }
}

void MenuController::ShowMainMenu()
{
    radio.PlayAmbient(AmbientTypes::MenuAmbient);
    // The first question still unanswered decides the panel. Accept and CloseTutorial record their
    // answer and call this again, which is how the player moves from consent to the offer and then
    // to the main menu.
    if (!records.Store().StowlyLocal().GDPR_ACCEPTED()) {
        panel = MenuPanel::Consent;
    } else if (!records.IsTutorialCompleted() && !isTutorialOfferClosed) {
        panel = MenuPanel::TutorialOffer;
    } else {
        panel = MenuPanel::MainMenu;
    }
}

void MenuController::ShowMenuAfterGame() { panel = MenuPanel::LevelSelect; }

std::optional<MenuPanel> MenuController::PanelOf(MenuButton button)
{
    // Gives each button one home panel. Those shared by the two service screens are listed under
    // Leaderboards, and IsOnOpenPanel makes up for it when Achievements is open.
    switch (button) {
    case MenuButton::Accept:
    case MenuButton::Terms:
    case MenuButton::Privacy:
        return MenuPanel::Consent;
    case MenuButton::PlayTutorial:
    case MenuButton::CloseTutorial:
        return MenuPanel::TutorialOffer;
    case MenuButton::Play:
    case MenuButton::Guidebook:
    case MenuButton::Leaderboards:
    case MenuButton::Achievements:
    case MenuButton::Settings:
        return MenuPanel::MainMenu;
    case MenuButton::Home:
        return MenuPanel::LevelSelect;
    case MenuButton::Start:
    case MenuButton::Back:
        return MenuPanel::Environment;
    case MenuButton::PreviousPage:
    case MenuButton::NextPage:
    case MenuButton::CloseService:
        return MenuPanel::Leaderboards;
    case MenuButton::GuidebookLeft:
    case MenuButton::GuidebookRight:
    case MenuButton::CloseGuidebook:
        return MenuPanel::Guidebook;
    // The settings panel's own, asked of it.
    case MenuButton::CloseSettings:
    case MenuButton::Languages:
    case MenuButton::SignIn:
        break;
    }
    // An empty result equals no panel, so the settings panel's own buttons are refused by
    // IsOnOpenPanel whichever menu is open.
    return std::nullopt;
}

bool MenuController::IsOnOpenPanel(MenuButton button) const
{
    // The service's two screens share their buttons.
    const std::optional<MenuPanel> home = PanelOf(button);
    // The tutorial offer opens the guidebook and the settings as the main menu does.
    const bool isOfferedBesideTheTutorial =
        panel == MenuPanel::TutorialOffer && (button == MenuButton::Guidebook || button == MenuButton::Settings);
    return home == panel || (home == MenuPanel::Leaderboards && panel == MenuPanel::Achievements) ||
        isOfferedBesideTheTutorial;
}

// One card more than there are levels: with 5 levels the cards are 0 to 5, and card 5 is the
// coming-soon one.
int MenuController::CardCount() const { return static_cast<int>(RuntimeData::LevelData().LevelConfigs().size()) + 1; }

LevelCardOffer MenuController::Card(int index) const
{
    LevelCardOffer card;
    card.index = index;
    const auto levels = RuntimeData::LevelData().LevelConfigs();
    // The range is tested before the index is cast, as a negative one would become a huge unsigned
    // value. An index out of range and an empty slot in the list both give a coming-soon card, so
    // any index may be asked for.
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<std::size_t>(index)]) {
        card.isComingSoon = true;
        return card;
    }
    const LevelConfig& level = *levels[static_cast<std::size_t>(index)];
    card.level = level.LevelId();
    card.starsToUnlock = level.StarsToUnlock();
    card.isUnlocked = records.IsUnlocked(card.level);
    // A level without a record keeps the card's default high score and objectives.
    if (const PlayerLevelData* record = records.GetPlayerLevelData(card.level)) {
        card.highScore = record->HIGHSCORE();
        for (int i = 0; i < 3; ++i) {
            card.objectivesMet[static_cast<std::size_t>(i)] = record->Objective(i);
        }
    }
    return card;
}

int MenuController::StarsEarned() const { return records.StarsEarned(); }

int MenuController::UnlockedLevels() const
{
    int unlocked = 0;
    for (const auto& level : RuntimeData::LevelData().LevelConfigs()) {
        // The threshold itself is enough: with 10 stars earned, a level that needs 10 is counted
        // and one that needs 11 is not. Empty slots in the list are passed over.
        if (level && level->StarsToUnlock() <= StarsEarned()) {
            ++unlocked;
        }
    }
    return unlocked;
}

bool MenuController::NightView() const { return records.NightView(); }

bool MenuController::Rain() const { return records.Weather(); }

Refusal MenuController::CheckCard(int index, bool isClick) const
{
    if (panel != MenuPanel::LevelSelect) {
        return Refusal::NotOnThisScreen;
    }
    // CardCount includes the coming-soon card, so scrolling to it is allowed and only choosing it
    // is refused.
    if (index < 0 || index >= CardCount()) {
        return Refusal::NotOfferedNow;
    }
    // A card beside the middle one scrolls there first.
    if (!isClick || index != cardIndex) {
        return Refusal::Allowed;
    }
    // Only a click on the middle card gets this far. With card 2 in the middle, a click on a
    // locked card 3 is allowed, because it merely scrolls; the next click on card 3 finds it in
    // the middle and is refused as locked.
    const LevelCardOffer card = Card(index);
    if (card.isComingSoon) {
        return Refusal::ComingSoon;
    }
    return card.isUnlocked ? Refusal::Allowed : Refusal::LevelLocked;
}

Refusal MenuController::Check(const MenuAction& action) const
{
    return std::visit(Overloaded{
                          [this](const PressMenuButton& press) {
                              return IsOnOpenPanel(press.button) ? Refusal::Allowed : Refusal::NotOnThisScreen;
                          },
                          [this](const ChooseLevelCard& choose) { return CheckCard(choose.index, true); },
                          [this](const ScrollLevelCards& scroll) { return CheckCard(scroll.index, false); },
                          [this](const SetEnvironmentSwitch&) {
                              return panel == MenuPanel::Environment ? Refusal::Allowed : Refusal::NotOnThisScreen;
                          },
                          [this](const SetTutorialToggle&) {
                              return IsTutorialToggleShown() ? Refusal::Allowed : Refusal::NotOnThisScreen;
                          },
                          [this](const BackKey&) {
                              // The consent panel has no way back: it is the first thing asked.
                              return panel == MenuPanel::None || panel == MenuPanel::Consent ? Refusal::NotOfferedNow
                                                                                             : Refusal::Allowed;
                          },
                          // The settings panel's, when it is shown.
                          [](const SetSettingsSwitch&) { return Refusal::NotOnThisScreen; },
                          [](const ChooseLanguage&) { return Refusal::NotOnThisScreen; },
                      },
        action);
}

void MenuController::Apply(const MenuAction& action, float now)
{
    // Any other action withdraws the quit hint, so back, a button and back again does not quit,
    // however quick the presses are.
    if (!std::holds_alternative<BackKey>(action)) {
        quitHintShownAt.reset();
    }
    std::visit(Overloaded{
                   [this](const PressMenuButton& press) { Click(press.button); },
                   [this](const ChooseLevelCard& choose) {
                       // A card at the side is only brought to the middle, and choosing it takes
                       // another press. The level event is not raised on this path.
                       if (choose.index != cardIndex) {
                           radio.PlayEffect(EffectsTypes::ScrollClick);
                           Pulse(pebblekit::HapticTypes::Selection);
                           SetCard(choose.index);
                           return;
                       }
                       radio.PlayEffect(EffectsTypes::UIButtonClick);
                       Pulse(pebblekit::HapticTypes::LightImpact);
                       // A tutorial is played in daylight: no environment to choose.
                       const bool isTutorial = cardIndex == 0 && isTutorialToggleOn;
                       // Cleared only after isTutorial has been read from it, so the choice counts
                       // for this game and the toggle is off when the level select next shows.
                       isTutorialToggleOn = false;
                       // Set before the events are raised, so that listeners find the new panel
                       // and a panel they set themselves is not overwritten.
                       panel = isTutorial ? MenuPanel::None : MenuPanel::Environment;
                       LevelSelectedEvent.Raise(Card(cardIndex).level, isTutorial);
                       // A tutorial skips the environment panel, so both events are raised in this
                       // one press, the level first. For an ordinary game the second event waits
                       // for Start.
                       if (isTutorial) {
                           radio.PauseAmbient(AmbientTypes::MenuAmbient);
                           EnvironmentSelectedEvent.Raise();
                       }
                   },
                   [this](const ScrollLevelCards& scroll) {
                       // A scroll that ends on the card already in the middle makes no sound and
                       // no pulse.
                       if (scroll.index != cardIndex) {
                           radio.PlayEffect(EffectsTypes::ScrollClick);
                           Pulse(pebblekit::HapticTypes::Selection);
                       }
                       SetCard(scroll.index);
                   },
                   [this](const SetEnvironmentSwitch& change) {
                       radio.PlayEffect(change.isOn ? EffectsTypes::UIButtonClick : EffectsTypes::UIBackButtonClick);
                       if (change.isOn) {
                           Pulse(pebblekit::HapticTypes::LightImpact);
                       }
                       SetSwitch(change);
                   },
                   [this, now](const BackKey&) { Back(now); },
                   [](const SetSettingsSwitch&) {},
                   [](const ChooseLanguage&) {},
                   [this](const SetTutorialToggle& toggle) {
                       radio.PlayEffect(toggle.isOn ? EffectsTypes::UIButtonClick : EffectsTypes::UIBackButtonClick);
                       isTutorialToggleOn = toggle.isOn;
                   },
               },
        action);
}

void MenuController::Refused(const MenuAction& action, Refusal refusal)
{
    // Only a refused card press gets an answer. Refused buttons, scrolls and switches stay silent,
    // as does a card press refused for its screen or its range.
    if (!std::holds_alternative<ChooseLevelCard>(action)) {
        return;
    }
    if (refusal == Refusal::LevelLocked) {
        radio.PlayEffect(EffectsTypes::UIBackButtonClick);
        Pulse(pebblekit::HapticTypes::Warning);
    } else if (refusal == Refusal::ComingSoon) {
        radio.PlayEffect(EffectsTypes::UIButtonClick);
        Pulse(pebblekit::HapticTypes::LightImpact);
    }
}

void MenuController::Click(MenuButton button)
{
    radio.PlayEffect(SoundOf(button));
    if (button == MenuButton::Accept || button == MenuButton::PlayTutorial) {
        Pulse(pebblekit::HapticTypes::LightImpact);
    }
    // Comes last because Press may raise events whose listeners leave the menus; the sound has
    // been asked for by then.
    Press(button);
}

void MenuController::Press(MenuButton button)
{
    LocalData& local = records.Store().StowlyLocal();
    switch (button) {
    case MenuButton::Accept:
        // Must be set before ShowMainMenu, which reads it back and would otherwise show the
        // consent panel again.
        local.SetGDPR_ACCEPTED(true);
        records.Store().SaveLocal();
        ShowMainMenu();
        break;
    case MenuButton::Terms:
        lastOpenedPage = openPage("terms.html");
        break;
    case MenuButton::Privacy:
        lastOpenedPage = openPage("privacy.html");
        break;
    case MenuButton::PlayTutorial:
        // With the panel at None before the music is paused, a later turn of the music switch does
        // not bring the menu's ambient back during the tutorial.
        panel = MenuPanel::None;
        radio.PauseAmbient(AmbientTypes::MenuAmbient);
        LevelSelectedEvent.Raise(LevelId::DrovenneHQ, true);
        EnvironmentSelectedEvent.Raise();
        break;
    case MenuButton::CloseTutorial:
        // Set first, or ShowMainMenu would offer the tutorial straight away again.
        isTutorialOfferClosed = true;
        ShowMainMenu();
        break;
    case MenuButton::Play:
        panel = MenuPanel::LevelSelect;
        break;
    case MenuButton::Home:
        panel = MenuPanel::MainMenu;
        break;
    case MenuButton::Start:
        radio.PauseAmbient(AmbientTypes::MenuAmbient);
        // The level was already announced when its card was pressed, so only the environment is
        // left to announce.
        EnvironmentSelectedEvent.Raise();
        break;
    case MenuButton::Back:
        panel = MenuPanel::LevelSelect;
        break;
    case MenuButton::Leaderboards:
    case MenuButton::Achievements:
        // Noted before Linkly is asked, so the request is already in place if the sign-in result
        // arrives during the call. When signed in there is nothing to wait for.
        if (!records.Social().IsSignedIn()) {
            signInFor = button == MenuButton::Leaderboards ? MenuPanel::Leaderboards : MenuPanel::Achievements;
        }
        if (button == MenuButton::Leaderboards) {
            records.Social().ShowLeaderboardUI();
        } else {
            records.Social().ShowAchievementUI();
        }
        break;
    case MenuButton::PreviousPage:
    case MenuButton::NextPage:
        // Both service screens use these buttons, so the open panel decides which list turns, by
        // one page forward or back.
        if (panel == MenuPanel::Leaderboards) {
            serviceScreens.TurnLeaderboard(button == MenuButton::NextPage ? 1 : -1);
        } else {
            serviceScreens.TurnAchievements(button == MenuButton::NextPage ? 1 : -1);
        }
        break;
    case MenuButton::CloseService:
        panel = MenuPanel::MainMenu;
        break;
    case MenuButton::Guidebook:
        panel = MenuPanel::Guidebook;
        guidebookPage = 0;
        break;
    case MenuButton::GuidebookLeft:
        // The count is added before the remainder is taken so that the value cannot go below zero.
        // If there were 4 pages, left from page 0 gives (0 + 4 - 1) % 4 = 3, and right from page 3
        // gives 0.
        guidebookPage = (guidebookPage + GuidebookPageCount - 1) % GuidebookPageCount;
        break;
    case MenuButton::GuidebookRight:
        guidebookPage = (guidebookPage + 1) % GuidebookPageCount;
        break;
    case MenuButton::CloseGuidebook:
        // Back where it was opened: the tutorial offer while that still waits.
        panel =
            !records.IsTutorialCompleted() && !isTutorialOfferClosed ? MenuPanel::TutorialOffer : MenuPanel::MainMenu;
        break;
    // The settings open over the menus, from the scene flow.
    case MenuButton::Settings:
    case MenuButton::CloseSettings:
    case MenuButton::Languages:
    case MenuButton::SignIn:
        break;
    }
}

void MenuController::Back(float now)
{
    // Each panel's way back is the press of its own closing button, so the key keeps the same
    // sound, saved state and next panel as the button. A new panel needs its case here.
    switch (panel) {
    case MenuPanel::TutorialOffer:
        Click(MenuButton::CloseTutorial);
        break;
    case MenuPanel::MainMenu:
        // With a window of 2 seconds and a first press at 10.0, a second at 12.0 still quits,
        // while one at 12.5 counts as a first press and shows the hint afresh.
        if (quitHintShownAt && now - *quitHintShownAt <= QuitPressWindow) {
            QuitEvent.Raise();
        } else {
            quitHintShownAt = now;
        }
        break;
    case MenuPanel::LevelSelect:
        Click(MenuButton::Home);
        break;
    case MenuPanel::Environment:
        Click(MenuButton::Back);
        break;
    case MenuPanel::Leaderboards:
    case MenuPanel::Achievements:
        Click(MenuButton::CloseService);
        break;
    case MenuPanel::Guidebook:
        Click(MenuButton::CloseGuidebook);
        break;
    case MenuPanel::None:
    case MenuPanel::Consent:
        break;
    }
}

void MenuController::SetCard(int index)
{
    cardIndex = index;
    // Otherwise the toggle would still be on when the player scrolled back to the first card.
    if (cardIndex != 0) {
        isTutorialToggleOn = false;
    }
}

void MenuController::SetSwitch(const SetEnvironmentSwitch& change)
{
    LocalData& local = records.Store().StowlyLocal();
    // Every switch other than the night view is written as the weather, so a new EnvironmentSwitch
    // value needs a branch of its own.
    if (change.which == EnvironmentSwitch::NightView) {
        local.SetNIGHT_VIEW(change.isOn);
    } else {
        local.SetWEATHER(change.isOn);
    }
    records.Store().SaveLocal();
}

void MenuController::Frame(float now)
{
    // The hint goes when its chance to quit has passed.
    if (quitHintShownAt && now - *quitHintShownAt > QuitPressWindow) {
        quitHintShownAt.reset();
    }
}

} // namespace drovenne
