/*
 * Drives the pause panel, the day banner, the game over card and its rating prompt through the
 * gameplay fixture, with clicks, raised map events and simulated time. Time moves only through
 * Run, so each wait is chosen to land before or after a known step of an animation. Results are
 * read from the panels themselves, the game's time scale, the saved progress, and the journal and
 * radio that record calls and sounds.
 */
#include "GameplayUIFixture.h"

#include "ui/UiStyle.h"
#include "ui/gameplay/KeyboardShortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace drovenne::testing {
namespace {

using pebblekit::EffectsTypes;

int Count(const Journal& journal, const std::string& entry)
{
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

int Played(const GameplayUIFixture& f, EffectsTypes effect)
{
    return static_cast<int>(std::count(f.radio.effects.begin(), f.radio.effects.end(), effect));
}

// The tenth lost parcel ends the game; the card's button comes 2.5 s later.
void EndTheGame(GameplayUIFixture& f, ConnectedStations& warehouse)
{
    for (int i = 0; i < 10; ++i) {
        // Only the loss event is raised, with no parcels on the map; ten of them reach the limit
        // that ends the game.
        f.map.PackageLostEvent.Raise(warehouse);
    }
    f.Run(3.0F);
}

// The third game's end, past the card's button: the rating prompt is due.
ui::GameoverPanel& EndTheThirdGame(GameplayUIFixture& f, ConnectedStations& warehouse)
{
    // The count stands at two before play, so the game ended below becomes the third, the number
    // later found in lastRatingPopupGame.
    f.progress.rating = {2, 0, false};
    f.StartShown();
    EndTheGame(f, warehouse);
    ui::GameoverPanel& card = f.ui.Gameover();
    f.Click(card.GameoverButton());
    // Longer than the 3.7 s (1.2 + 2.5) after which the card test finds its card finished, so the
    // prompt has had time to come up.
    f.Run(4.0F);
    return card;
}

TEST(Panels, ThePausePanelShowsTheLevelsRecordAndTakesOneResume)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.progress.levels[LevelId::Paris]->SetOBJECTIVE_TWO(true);
    f.StartShown();
    ui::PausePanel& pause = f.ui.Pause();
    EXPECT_FALSE(pause.IsShown());

    f.Click(f.ui.Hud().PauseButton());
    EXPECT_TRUE(pause.IsShown());
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 0.0F);
    EXPECT_EQ(pause.Coins().text, ui::CoinText(f.Game().CURRENT_COINS()));
    EXPECT_EQ(pause.LevelName().text, f.ui.Hud().LevelNameText().text);
    // Ticked as the record says; the lines not met are dimmed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pause.Objectives().IsMet(i), i == 2) << i;
        EXPECT_FLOAT_EQ(pause.Objectives().Line(i).colour.a, i == 2 ? 1.0F : ui::ObjectiveList::DimmedAlpha) << i;
    }
    EXPECT_FALSE(pause.Objectives().Line(0).text.empty());
    // Nothing takes a press until the buttons are in: 0.5 s and an eighth
    // more for each of the three others.
    f.Click(pause.ResumeButton());
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 0.0F);
    // The last button is in after 0.5 + 3 x 0.125 = 0.875 s, so 0.9 s is just enough.
    f.Run(0.9F);
    ASSERT_TRUE(pause.IsInteractable());
    // The settings open over the panel, which takes no press until they
    // have gone.
    EXPECT_TRUE(pause.HomeButton().isInteractable);
    EXPECT_TRUE(pause.SettingsButton().isInteractable);
    f.Click(pause.SettingsButton());
    EXPECT_FALSE(pause.IsInteractable());
    // Stands in for the settings closing: this call is what gives the panel its presses back.
    f.ui.CommonUIHidden();
    EXPECT_TRUE(pause.IsInteractable());

    // One Resume however often it is pressed; the rest of the interface
    // takes presses again once the panel is gone.
    f.Click(pause.ResumeButton());
    f.Click(pause.ResumeButton());
    EXPECT_EQ(Count(f.journal, "map.Resume"), 1);
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);
    // Time runs again at the first press, but the interface stays closed to presses while the
    // panel is still leaving.
    EXPECT_FALSE(f.ui.IsInteractable());
    f.Run(0.9F);
    EXPECT_FALSE(pause.IsShown());
    EXPECT_TRUE(f.ui.IsInteractable());
}

TEST(Panels, EscOpensThePausePanelWithNothingToCancelAndClosesIt)
{
    GameContext context;
    GameplayUIFixture f{context};
    KeyboardShortcuts keys(f.ui);
    f.StartShown();
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Escape));
    EXPECT_TRUE(f.ui.Pause().IsShown());
    // The panel has to be past its 0.875 s entrance before a key can resume; the next wait lets it
    // leave before it is opened again.
    f.Run(0.9F);
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Escape));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);
    f.Run(0.9F);
    // Space resumes too.
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Escape));
    f.Run(0.9F);
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Space));
    EXPECT_EQ(f.Game().GAME_TIME_SCALE, 1.0F);
}

TEST(Panels, TheDayBannerCountsTheBonusUpAndGoes)
{
    GameContext context;
    GameplayUIFixture f{context};
    f.StartShown();
    ui::DayCompletePanel& banner = f.ui.DayComplete();
    f.ui.ShowDayComplete(300);
    EXPECT_TRUE(banner.IsShown());
    // The opening text has two spaces after the plus sign, while the finished one below has a
    // single space.
    EXPECT_EQ(banner.Value().text, "+  " + ui::CoinText(0));
    f.Run(0.75F);
    EXPECT_FLOAT_EQ(banner.Banner().anchoredPosition.x, ui::DayCompletePanel::ShownX);
    const std::string counting = banner.Value().text;
    EXPECT_NE(counting, "+ " + ui::CoinText(300));
    f.Run(0.3F);
    // At 0.75 + 0.3 = 1.05 s the count has reached the full bonus; at 0.75 s it had not.
    EXPECT_EQ(banner.Value().text, "+ " + ui::CoinText(300));
    f.Run(2.0F);
    EXPECT_FALSE(banner.IsShown());
}

TEST(Panels, TheCardFillsTheStarsOfEarlierGamesAtOnceAndNewOnesInTurn)
{
    GameContext context;
    GameplayUIFixture f{context};
    ConnectedStations warehouse(context, ConnectedStationType::Warehouse);
    PlayerLevelData& record = *f.progress.levels[LevelId::Paris];
    record.SetOBJECTIVE_TWO(true);
    // Seven deliveries beat this 3, which is what brings up the highscore badge and its sound.
    record.SetHIGHSCORE(3);
    f.StartShown();
    f.Game().SetPACKAGES_DELIVERED(7); // objective zero (5 parcels) is new, and a high score
    EndTheGame(f, warehouse);
    ui::GameoverPanel& card = f.ui.Gameover();
    ASSERT_TRUE(card.GameoverButton().IsActiveSelf());
    EXPECT_EQ(card.FilledStars(), 1);
    // Seven parcels already meet objective zero, but the card first shows the record as it stood
    // before this game and ticks the new objective only during its animation.
    EXPECT_FALSE(card.Objectives().IsMet(0));
    EXPECT_TRUE(card.Objectives().IsMet(2));
    EXPECT_EQ(card.Score().text, "0");

    f.Click(card.GameoverButton());
    // The second press must not start the animation again, so its sound is counted once below.
    f.Click(card.GameoverButton());
    EXPECT_EQ(Played(f, EffectsTypes::LevelCardAnim), 0);
    f.Run(1.2F);
    EXPECT_EQ(Played(f, EffectsTypes::LevelCardAnim), 1);
    EXPECT_EQ(card.FilledStars(), 1);
    f.Run(2.5F);
    EXPECT_EQ(card.Score().text, "7");
    EXPECT_TRUE(card.HighscoreBadge().IsActiveSelf());
    EXPECT_EQ(Played(f, EffectsTypes::Highscore), 1);
    EXPECT_EQ(card.FilledStars(), 2);
    EXPECT_TRUE(card.Objectives().IsMet(0));
    EXPECT_EQ(Played(f, EffectsTypes::StarEarned), 1);
    // Stars fill in order and not by objective: objectives 0 and 2 are met, yet stars 0 and 1 are
    // lit and star 2 is not.
    EXPECT_EQ(card.Star(1).colour, ui::Colours::Sun);
    EXPECT_NE(card.Star(2).colour, ui::Colours::Sun);
    // One bar a day, the game ended on its first.
    EXPECT_EQ(card.Chart().ShownDays(), 1);
    EXPECT_GT(card.Chart().ParcelBar(0).sizeDelta.y, 0.0F);
    EXPECT_TRUE(card.IsCardInteractable());
    EXPECT_TRUE(card.HomeButton().isInteractable);

    f.Click(card.RestartButton());
    // Exactly one click sound so far, so the two presses on the card's first button played none.
    EXPECT_EQ(Played(f, EffectsTypes::UIButtonClick), 1);
}

TEST(Panels, TheRatingPromptHoldsTheCardUntilAnswered)
{
    GameContext context;
    GameplayUIFixture f{context};
    ConnectedStations warehouse(context, ConnectedStationType::Warehouse);
    ui::GameoverPanel& card = EndTheThirdGame(f, warehouse);
    ui::RatingPrompt& prompt = card.Rating();
    ASSERT_TRUE(prompt.IsShown());
    ASSERT_TRUE(prompt.IsInteractable());
    EXPECT_FALSE(card.IsCardInteractable());
    // Esc answers Later.
    KeyboardShortcuts keys(f.ui);
    EXPECT_TRUE(keys.KeyDown(ShortcutKey::Escape));
    // Answering Later still stores the current game's number, while the card is given back only
    // after the prompt has gone.
    EXPECT_EQ(f.progress.rating.lastRatingPopupGame, 3);
    f.Run(1.5F);
    EXPECT_FALSE(prompt.IsShown());
    EXPECT_TRUE(card.IsCardInteractable());
}

TEST(Panels, RateWithNoPageToOpenSaysThanks)
{
    GameContext context;
    GameplayUIFixture f{context};
    ConnectedStations warehouse(context, ConnectedStationType::Warehouse);
    ui::GameoverPanel& card = EndTheThirdGame(f, warehouse);
    f.Click(card.Rating().RateButton());
    EXPECT_TRUE(f.progress.rating.isRatingComplete);
    // The review is asked for once and the rating marked complete, even though no page opens.
    EXPECT_EQ(Count(f.journal, "review.Start"), 1);
    EXPECT_TRUE(card.Rating().Thanks().IsActiveSelf());
    EXPECT_FALSE(card.Rating().RateButton().IsActiveSelf());
    f.Run(0.6F);
    // The thanks stay readable for a while: still up at 0.6 s, gone by 2.6 s, and only then does
    // the card take presses.
    EXPECT_TRUE(card.Rating().IsShown());
    f.Run(2.0F);
    EXPECT_FALSE(card.Rating().IsShown());
    EXPECT_TRUE(card.IsCardInteractable());
}

} // namespace
} // namespace drovenne::testing
