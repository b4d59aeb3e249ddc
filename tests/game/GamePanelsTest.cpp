#include "GameplayFixture.h"
#include "ScenarioFixture.h"

#include "game/GamePanels.h"
#include "game/KeptRecords.h"
#include "platform/store/DeviceStore.h"
#include "progress/IProgressStore.h"

#include <numeric>

namespace drovenne::testing {
namespace {

// New York ends by itself on day 5 or 6 when nothing is built, which meets
// its first objective (reach day 5) and no other.
constexpr const char* IdleNewYork = R"({"cmd":"start","level":"NewYork"})";
constexpr const char* PlayToTheEnd = R"({"cmd":"advance","seconds":240})";
// Restart and home leave behind the scene cover.
constexpr const char* CoverPasses = R"({"cmd":"advance","seconds":1.5})";

// Games whose records are kept, in memory, from one game to the next.
class PanelScenario : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        records = std::make_unique<KeptRecords>(store, std::nullopt);
        SessionSetup setup;
        setup.records = &records->Progress();
        runner = std::make_unique<ScenarioRunner>(out, setup);
        runner->SetRefusalStream(refusals);
    }
    void TearDown() override
    {
        ScenarioTest::TearDown();
        records.reset();
    }
    // The refusals reported since the last call, one a line.
    std::string Refusals()
    {
        std::string text = refusals.str();
        refusals.str("");
        return text;
    }
    const PanelsOffer& Panels() { return runner->Actions().Panels(); }
    // Plays the game to its end and presses the game-over button.
    void PlayOutAndConfirm()
    {
        Line(PlayToTheEnd);
        ASSERT_EQ(Dump()["panel"], "Gameover");
        Line(R"({"cmd":"panel","press":"Confirm"})");
    }
    void Restart()
    {
        Line(R"({"cmd":"panel","press":"Restart"})");
        Line(CoverPasses);
    }

    platform::DeviceStore store{":memory:"};
    std::unique_ptr<KeptRecords> records;
    std::ostringstream refusals;
};

TEST(RatingPrompt, IsDueThreeGamesAfterTheLastPostponementUntilAnswered)
{
    const struct {
        RatingPromptState state;
        bool isDue;
    } cases[] = {
        {{2, 0, false}, false},
        {{3, 0, false}, true},
        // Later after game 7: not at game 9, at game 10.
        {{9, 7, false}, false},
        {{10, 7, false}, true},
        {{40, 7, true}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GamePanels::IsRatingPromptDue(c.state), c.isDue)
            << c.state.totalGames << " games, postponed at " << c.state.lastRatingPopupGame;
    }
}

TEST(RatingPrompt, EachAnswerIsStoredAndSavedAndOnlyRateStartsTheReview)
{
    const struct {
        RatingButtonType button;
        bool hasPage;
        RatingPromptState stored;
        bool isThanked;
        bool isReviewStarted;
    } cases[] = {
        {RatingButtonType::Rate, true, {5, 2, true}, false, true},
        // With no page to open, the prompt thanks the player itself.
        {RatingButtonType::Rate, false, {5, 2, true}, true, true},
        {RatingButtonType::Later, false, {5, 5, false}, false, false},
        {RatingButtonType::No, false, {5, 2, true}, false, false},
    };
    for (const auto& c : cases) {
        GameplayFixture f;
        f.progress.rating = {5, 2, false};
        f.review.hasPage = c.hasPage;
        f.journal.clear();
        const std::string name(EnumName(c.button));
        EXPECT_EQ(f.controller.RatingClick(c.button), c.isThanked) << name;
        EXPECT_EQ(f.progress.rating.lastRatingPopupGame, c.stored.lastRatingPopupGame) << name;
        EXPECT_EQ(f.progress.rating.isRatingComplete, c.stored.isRatingComplete) << name;
        EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "progress.SaveRatingPrompt"), 1) << name;
        EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "review.Start"), c.isReviewStarted ? 1 : 0) << name;
    }
}

TEST_F(PanelScenario, ThePausePanelTakesOnlyItsOwnButtons)
{
    Line(IdleNewYork);
    EXPECT_TRUE(Dump()["panel"].is_null());
    // Nothing to press before the panel is open.
    Line(R"({"cmd":"panel","press":"Resume"})");
    Line(R"({"cmd":"panel","press":"Restart"})");
    Line(R"({"cmd":"panel","press":"Confirm"})");
    Line(R"({"cmd":"panel","press":"Later"})");
    EXPECT_EQ(Refusals(),
        "script line 2: panel Resume refused: not offered now\n"
        "script line 3: panel Restart refused: not offered now\n"
        "script line 4: panel Confirm refused: not offered now\n"
        "script line 5: panel Later refused: not offered now\n");

    Line(R"({"cmd":"timescale","state":"FastForward"})");
    Line(R"({"cmd":"pause"})");
    EXPECT_EQ(Dump()["panel"], "Pause");
    const double pausedAt = Dump()["GAME_TIME"];
    const std::size_t stations = Dump()["stations"].size();
    // While it is open the game takes nothing else.
    Line(R"({"cmd":"pause"})");
    Line(R"({"cmd":"timescale","state":"Play"})");
    Line(R"({"cmd":"place","kind":"DC","at":[3,3]})");
    Line(R"({"cmd":"advance","seconds":2})");
    EXPECT_EQ(Refusals(),
        "script line 8: pause refused: a panel is open\n"
        "script line 9: timescale refused: a panel is open\n"
        "script line 10: place refused: a panel is open\n");
    EXPECT_EQ(Dump()["GAME_TIME"], pausedAt);
    EXPECT_EQ(Dump()["stations"].size(), stations);

    // Resume plays on at normal speed, after fast forward too.
    Line(R"({"cmd":"panel","press":"Resume"})");
    Line(R"({"cmd":"advance","seconds":1})");
    EXPECT_TRUE(Dump()["panel"].is_null());
    EXPECT_NEAR(Dump()["GAME_TIME"].get<double>(), pausedAt + 1.0, 0.02);
    EXPECT_EQ(Refusals(), "");
}

TEST_F(PanelScenario, RestartFromThePausePanelStartsTheLevelAfresh)
{
    Line(IdleNewYork);
    Line(R"({"cmd":"advance","seconds":40})");
    Line(R"({"cmd":"save"})");
    ASSERT_TRUE(runner->HasStoredGame());
    Line(R"({"cmd":"pause"})");
    Line(R"({"cmd":"panel","press":"Restart"})");
    // A game is left once.
    Line(R"({"cmd":"panel","press":"Home"})");
    EXPECT_EQ(Refusals(), "script line 6: panel Home refused: not offered now\n");
    // The game left is gone from the store.
    EXPECT_FALSE(runner->HasStoredGame());
    Line(CoverPasses);
    const auto dump = Dump();
    EXPECT_EQ(dump["levelId"], "NewYork");
    EXPECT_EQ(dump["day"], 1);
    EXPECT_LT(dump["GAME_TIME"].get<double>(), 1.5);
    EXPECT_TRUE(dump["panel"].is_null());
    EXPECT_TRUE(dump["isGameOn"].get<bool>());
}

TEST_F(PanelScenario, TheCardGivesTheStarsTheRecordsSay)
{
    Line(IdleNewYork);
    EXPECT_EQ(Panels().levelObjectives, (std::array{false, false, false}));
    Line(PlayToTheEnd);
    ASSERT_EQ(Dump()["panel"], "Gameover");
    // The card waits for the game-over button.
    Line(R"({"cmd":"panel","press":"Restart"})");
    EXPECT_EQ(Refusals(), "script line 3: panel Restart refused: not offered now\n");
    EXPECT_FALSE(Panels().isCardShown);

    const GameoverReport& first = Panels().gameover;
    EXPECT_EQ(first.completed, (std::array{true, false, false}));
    EXPECT_EQ(first.animate, (std::array{true, false, false}));
    EXPECT_FALSE(first.isHighscore);
    // One bar a day: four finished days, each with its bonus among the
    // coins, and the one the game ended in.
    ASSERT_EQ(first.days.size(), 5u);
    EXPECT_EQ(first.days[0].coinsEarned, 100);
    EXPECT_EQ(first.days[3].coinsEarned, 400);
    EXPECT_EQ(first.days[4].coinsEarned, 0);
    EXPECT_EQ(std::accumulate(first.days.begin(), first.days.end(), 0,
                  [](int sum, const DayTally& day) { return sum + day.delivered; }),
        first.score);

    Line(R"({"cmd":"panel","press":"Confirm"})");
    Line(R"({"cmd":"panel","press":"Confirm"})");
    EXPECT_EQ(Refusals(), "script line 5: panel Confirm refused: not offered now\n");
    EXPECT_TRUE(Panels().isCardShown);
    Restart();

    // The record now holds the star: the pause panel ticks it, and a game
    // that meets nothing new shows it filled without filling it again.
    EXPECT_EQ(Panels().levelObjectives, (std::array{true, false, false}));
    PlayOutAndConfirm();
    EXPECT_EQ(Panels().gameover.completed, (std::array{true, false, false}));
    EXPECT_EQ(Panels().gameover.animate, (std::array{false, false, false}));
    EXPECT_EQ(Refusals(), "");
}

TEST_F(PanelScenario, TheRatingPromptComesBackThreeGamesAfterLater)
{
    Line(IdleNewYork);
    std::vector<int> asked;
    for (int game = 1; game <= 9; ++game) {
        PlayOutAndConfirm();
        if (Dump()["panel"] == "Rating") {
            asked.push_back(game);
            // The card waits for the answer.
            Line(R"({"cmd":"panel","press":"Restart"})");
            EXPECT_EQ(Dump()["panel"], "Rating");
            Line(game < 6 ? R"({"cmd":"panel","press":"Later"})" : R"({"cmd":"panel","press":"Rate"})");
            EXPECT_EQ(Dump()["panel"], "Gameover");
            // Headless there is no page to open: the prompt says thanks.
            EXPECT_EQ(Panels().isRatingThanked, game >= 6);
        }
        Restart();
    }
    EXPECT_EQ(asked, (std::vector{3, 6}));
    EXPECT_NE(Refusals().find("panel Restart refused: not offered now"), std::string::npos);
}

} // namespace
} // namespace drovenne::testing
