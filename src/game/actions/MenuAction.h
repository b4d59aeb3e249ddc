#pragma once

#include "data/Enums.h"
#include "kit/text/LanguageType.h"

#include <array>
#include <string_view>
#include <variant>

namespace drovenne {

// What fills the screen: the logos at start-up, the menus, the level select
// (with the environment panel after it) or a game.
enum class Screen { Splash = 0, Menu = 1, LevelSelect = 2, Game = 3 };

// The menu panel on top.
enum class MenuPanel {
    None = 0,
    Consent = 1,
    TutorialOffer = 2,
    MainMenu = 3,
    LevelSelect = 4,
    Environment = 5,
    // The games service's screens.
    Leaderboards = 6,
    Achievements = 7,
    Guidebook = 8,
};

// Every button of the menus, by the panel it sits on.
enum class MenuButton {
    // Consent panel.
    Accept = 0,
    Terms = 1,
    Privacy = 2,
    // Tutorial offer.
    PlayTutorial = 3,
    CloseTutorial = 4,
    // Main menu.
    Play = 5,
    Guidebook = 6,
    Leaderboards = 7,
    Achievements = 8,
    Settings = 9,
    // Level select.
    Home = 10,
    // Environment panel.
    Start = 11,
    Back = 12,
    // The games service's screens: the level or page before and after, and close.
    PreviousPage = 13,
    NextPage = 14,
    CloseService = 15,
    // Settings panel, over the menus and a game.
    CloseSettings = 16,
    Languages = 17,
    SignIn = 18,
    // Guidebook.
    GuidebookLeft = 19,
    GuidebookRight = 20,
    CloseGuidebook = 21,
};

// The guidebook's pages, which turn round.
inline constexpr int GuidebookPageCount = 10;

// A press of a menu button.
struct PressMenuButton {
    MenuButton button = MenuButton::Play;
};
// A click on a level card of the carousel: a card that is not the current
// one scrolls into the middle; the current one starts its level when
// unlocked.
struct ChooseLevelCard {
    int index = 0;
};
// The carousel scrolled to a card, by a drag, the wheel or an arrow.
struct ScrollLevelCards {
    int index = 0;
};
// A switch of the environment panel.
enum class EnvironmentSwitch { NightView = 0, Rain = 1 };
struct SetEnvironmentSwitch {
    EnvironmentSwitch which = EnvironmentSwitch::NightView;
    bool isOn = false;
};
// The device back key (Esc): the back or close button of the panel on top.
struct BackKey { };
// A switch of the settings panel.
enum class SettingsSwitch { Music = 0, Effects = 1, Vibration = 2 };
struct SetSettingsSwitch {
    SettingsSwitch which = SettingsSwitch::Music;
    bool isOn = false;
};
// A language of the settings' list.
struct ChooseLanguage {
    pebblekit::LanguageType language = pebblekit::LanguageType::en;
};

// The level select's tutorial switch, beside the first level's card: on,
// that card starts the tutorial.
struct SetTutorialToggle {
    bool isOn = false;
};

using MenuAction = std::variant<PressMenuButton, ChooseLevelCard, ScrollLevelCards, SetEnvironmentSwitch, BackKey,
    SetSettingsSwitch, ChooseLanguage, SetTutorialToggle>;

template <> struct EnumNames<Screen> {
    static constexpr std::string_view typeName = "Screen";
    static constexpr auto names = std::to_array<std::string_view>({"splash", "menu", "levelSelect", "game"});
};
template <> struct EnumNames<MenuPanel> {
    static constexpr std::string_view typeName = "MenuPanel";
    static constexpr auto names = std::to_array<std::string_view>({"none", "consent", "tutorialOffer", "mainMenu",
        "levelSelect", "environment", "leaderboards", "achievements", "guidebook"});
};
template <> struct EnumNames<MenuButton> {
    static constexpr std::string_view typeName = "MenuButton";
    static constexpr auto names = std::to_array<std::string_view>(
        {"Accept", "Terms", "Privacy", "PlayTutorial", "CloseTutorial", "Play", "Guidebook", "Leaderboards",
            "Achievements", "Settings", "Home", "Start", "Back", "PreviousPage", "NextPage", "CloseService",
            "CloseSettings", "Languages", "SignIn", "GuidebookLeft", "GuidebookRight", "CloseGuidebook"});
};
template <> struct EnumNames<SettingsSwitch> {
    static constexpr std::string_view typeName = "SettingsSwitch";
    static constexpr auto names = std::to_array<std::string_view>({"music", "effects", "vibration"});
};

} // namespace drovenne
