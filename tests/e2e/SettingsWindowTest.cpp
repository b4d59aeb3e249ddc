// The settings and the guidebook over the main menu in the real window,
// clicked as a player clicks: a switch, the language list and a language,
// the guidebook's arrows, and Esc to close.

#include "MenuWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace drovenne {
namespace {

using SettingsWindow = MenuWindow;

TEST_F(SettingsWindow, ASwitchAndALanguageTakeEffectAtOnceAndEscCloses)
{
    Settle();
    Click(*Menus().ButtonOf(MenuButton::Accept));
    Settle();
    Esc();
    Settle(160);
    Click(*Menus().ButtonOf(MenuButton::Settings));
    ASSERT_TRUE(Flow().IsSettingsShown());
    Frames(40);
    ui::SettingsPanel& panel = Menus().Settings();

    Click(panel.Switch(SettingsSwitch::Music).Root());
    EXPECT_FALSE(records->Store().StowlyLocal().MUSIC());
    EXPECT_FALSE(panel.Switch(SettingsSwitch::Music).IsOn());

    Click(panel.LanguagesButton());
    EXPECT_TRUE(Flow().IsShowingLanguages());
    Frames(30);
    Click(panel.Languages().Button(pebblekit::LanguageType::ja).Root());
    EXPECT_EQ(pebblekit::Lingly::CurrentLanguage(), pebblekit::LanguageType::ja);
    Frames(1);
    // Every text on screen, the menu's under the panel too, is Japanese now.
    const std::vector<std::string> texts = ShownTexts(Menus().Canvas());
    const std::string play = pebblekit::Lingly::GetLocal(pebblekit::LinglyKeys::PLAY);
    EXPECT_NE(std::find(texts.begin(), texts.end(), play), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Play"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Settings"), texts.end());

    Esc();
    EXPECT_FALSE(Flow().IsSettingsShown());
    Frames(40);
    EXPECT_FALSE(panel.IsShown());
    // The menu takes clicks again.
    Click(*Menus().ButtonOf(MenuButton::Play));
    EXPECT_EQ(Flow().CurrentScreen(), Screen::LevelSelect);
}

TEST_F(SettingsWindow, TheGuidebooksArrowsTurnItsPagesRound)
{
    Settle();
    Click(*Menus().ButtonOf(MenuButton::Accept));
    Settle();
    Esc();
    Settle(160);
    Click(*Menus().ButtonOf(MenuButton::Guidebook));
    Frames(40);
    ui::GuidebookPanel& guidebook = Menus().Guidebook();
    ASSERT_EQ(guidebook.ShownPage(), 0);
    EXPECT_EQ(guidebook.Title().text, pebblekit::Lingly::GetLocal("GB_TITLE_0"));
    EXPECT_FLOAT_EQ(guidebook.FirstPageHint().colour.a, 1.0F) << "the first page says how to turn the pages";

    // Left from the first page shows the last, once the old one has faded.
    Click(*Menus().ButtonOf(MenuButton::GuidebookLeft));
    EXPECT_EQ(Flow().GuidebookPage(), GuidebookPageCount - 1);
    // A second press during the turn is not taken.
    Click(*Menus().ButtonOf(MenuButton::GuidebookLeft));
    Frames(60);
    EXPECT_EQ(guidebook.ShownPage(), GuidebookPageCount - 1);
    EXPECT_EQ(guidebook.Title().text, pebblekit::Lingly::GetLocal("GB_TITLE_9"));
    EXPECT_FLOAT_EQ(guidebook.DotAlpha(GuidebookPageCount - 1), 1.0F);
    EXPECT_FLOAT_EQ(guidebook.DotAlpha(0), ui::GuidebookPanel::DimmedDot);
    EXPECT_FLOAT_EQ(guidebook.FirstPageHint().colour.a, 0.0F);
    Click(*Menus().ButtonOf(MenuButton::GuidebookRight));
    Frames(60);
    EXPECT_EQ(guidebook.ShownPage(), 0);
    EXPECT_FLOAT_EQ(guidebook.FirstPageHint().colour.a, 1.0F);

    Esc();
    EXPECT_EQ(Flow().OpenPanel(), MenuPanel::MainMenu);
}

} // namespace
} // namespace drovenne
