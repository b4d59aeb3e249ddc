// The menus in the real window, with SDL mouse clicks and the Esc key: first
// start through consent and the tutorial offer to the level select, a locked
// card, and the quit.

#include "MenuWindowFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace drovenne {
namespace {

TEST_F(MenuWindow, FirstStartToTheLevelSelectAndOutWithEsc)
{
    EXPECT_EQ(Flow().CurrentScreen(), Screen::Splash);
    Settle();
    ASSERT_EQ(Flow().OpenPanel(), MenuPanel::Consent);
    Click(*Menus().ButtonOf(MenuButton::Accept));
    EXPECT_EQ(Flow().OpenPanel(), MenuPanel::TutorialOffer);
    EXPECT_TRUE(records->Store().StowlyLocal().GDPR_ACCEPTED());
    // The offer's buttons come in one after another, play first and
    // highlighted; the pointer takes the highlight along.
    auto& offer = Menus().TutorialOffer();
    Frames(6);
    EXPECT_TRUE(offer.Button(MenuButton::PlayTutorial).Root().IsActiveInHierarchy());
    EXPECT_FALSE(offer.Button(MenuButton::Settings).Root().IsActiveInHierarchy());
    EXPECT_EQ(offer.HighlightedButton(), 0);
    Settle();
    Hover(offer.Button(MenuButton::Settings).Root());
    EXPECT_EQ(offer.HighlightedButton(), 2);
    Hover(offer.CloseButton());
    EXPECT_EQ(offer.HighlightedButton(), 2);
    // Esc is the offer's close button.
    Esc();
    EXPECT_EQ(Flow().OpenPanel(), MenuPanel::MainMenu);
    Settle(160);
    Click(*Menus().ButtonOf(MenuButton::Play));
    EXPECT_EQ(Flow().CurrentScreen(), Screen::LevelSelect);
    Settle();

    // Paris is locked: the first click brings its card to the middle, the
    // second is refused and the level select stays.
    const auto& paris = Menus().LevelSelect().Cards()[1]->Root();
    Click(paris);
    EXPECT_EQ(Flow().CurrentCard(), 1);
    Frames(40);
    Click(paris);
    EXPECT_EQ(Flow().OpenPanel(), MenuPanel::LevelSelect);

    Esc();
    EXPECT_EQ(Flow().OpenPanel(), MenuPanel::MainMenu);
    Esc();
    EXPECT_TRUE(Flow().IsQuitHintShown());
    EXPECT_FALSE(window->CloseRequested());
    Esc();
    EXPECT_TRUE(window->CloseRequested());
}

TEST_F(MenuWindow, TheServiceScreensOpenFromTheMainMenuTurnAndCloseWithEsc)
{
    // Signed in: a cloud folder is set.
    game.reset();
    records = std::make_unique<KeptRecords>(*store, dir / "cloud");
    records->Store().StowlyLocal().SetGDPR_ACCEPTED(true);
    records->Store().StowlyCloud().SetIsTutorialCompleted(true);
    // On a German desktop.
    pebblekit::Lingly::Init(*store, "de_DE.UTF-8");
    game = std::make_unique<WindowGame>(*window, *renderer, models, LevelId::DrovenneHQ, EnvironmentSettings{}, nullptr,
        &records->Progress(), true, SessionSound{}, records->Services());
    Settle(160);
    ASSERT_EQ(Flow().OpenPanel(), MenuPanel::MainMenu);

    Click(*Menus().ButtonOf(MenuButton::Leaderboards));
    Frames(1);
    ASSERT_EQ(Flow().OpenPanel(), MenuPanel::Leaderboards);
    Settle();
    Click(*Menus().ButtonOf(MenuButton::NextPage));
    EXPECT_EQ(Flow().ServiceScreen().boardKey, "PARIS");
    Esc();
    EXPECT_EQ(Flow().OpenPanel(), MenuPanel::MainMenu);
    Settle();

    Click(*Menus().ButtonOf(MenuButton::Achievements));
    Frames(1);
    ASSERT_EQ(Flow().OpenPanel(), MenuPanel::Achievements);
    Settle();
    EXPECT_EQ(Flow().ServiceScreen().achievements.size(), 11U);
    // The names are German too, whatever the keys say.
    const std::vector<std::string> texts = ShownTexts(Menus().Canvas());
    EXPECT_THAT(texts, ::testing::IsSupersetOf({"Das Büro", "Land des Lächelns"}));
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains("The Office")));
    Click(*Menus().ButtonOf(MenuButton::CloseService));
    EXPECT_EQ(Flow().OpenPanel(), MenuPanel::MainMenu);
}

} // namespace
} // namespace drovenne
