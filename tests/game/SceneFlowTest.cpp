/*
 * Follows the player between screens: splash, consent, menu, level select and game, with the pause
 * panel's way out of a game and a stored game's way back in. A change of screen takes time, so
 * tests advance the clock after it, and a button pressed too early is refused. Such refusals are
 * written to a stream and the script goes on, while a command that does not fit the screen at all
 * throws. The stored game tests rebuild the runner over one database file to act as a second
 * launch.
 */
#include "ScenarioFixture.h"
#include "game/KeptRecords.h"
#include "platform/store/DeviceStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace drovenne::testing {
namespace {

using nlohmann::ordered_json;

// Frames of 1/60 s until the flow has settled after a change.
constexpr const char* kCoverPasses = R"({"cmd":"advance","seconds":1.5})";

class SceneFlowTest : public ScenarioTest {
protected:
    std::string Screen() const { return Dump()["screen"]; }
    ordered_json Menu() const { return Dump()["menu"]; }
    // The whole text since the test began; it is not cleared between commands, so a check must
    // look for wording that no earlier refusal has used.
    std::string Refusals() const { return refusals.str(); }

    void SetUp() override
    {
        ScenarioTest::SetUp();
        // Set after the base class has built the runner, because the stream belongs to that
        // runner.
        runner->SetRefusalStream(refusals);
    }

    std::ostringstream refusals;
};

TEST_F(SceneFlowTest, FirstStartGoesThroughConsentAndTheLevelSelectIntoAGame)
{
    Line(R"({"cmd":"boot"})");
    EXPECT_EQ(Screen(), "splash");
    // The splash holds until its logos are in: about 3.5 s.
    Line(R"({"cmd":"advance","seconds":3.4})");
    EXPECT_EQ(Screen(), "splash");
    // Brings the total to 3.5 s, just enough to leave the splash.
    Line(R"({"cmd":"advance","seconds":0.1})");
    EXPECT_EQ(Screen(), "menu");
    EXPECT_EQ(Menu()["open"], "consent");
    // The splash and cover are still sliding away.
    Line(R"({"cmd":"menu","button":"Accept"})");
    EXPECT_NE(Refusals().find("the screen is changing"), std::string::npos);
    Line(kCoverPasses);

    // Back does not get the player past the consent: Terms and Accept still answer after it.
    Line(R"({"cmd":"back"})");
    Line(R"({"cmd":"menu","button":"Terms"})");
    EXPECT_EQ(Menu()["page"]["location"], "terms.html");
    Line(R"({"cmd":"menu","button":"Accept"})");
    EXPECT_EQ(Menu()["open"], "tutorialOffer");
    Line(R"({"cmd":"menu","button":"CloseTutorial"})");
    EXPECT_EQ(Menu()["open"], "mainMenu");
    Line(R"({"cmd":"menu","button":"Play"})");
    EXPECT_EQ(Screen(), "levelSelect");
    EXPECT_EQ(Menu()["unlocked"], 1);
    EXPECT_EQ(Menu()["cards"].size(), 12U);

    // Paris needs two stars: its card scrolls into the middle, then refuses.
    Line(R"({"cmd":"card","index":1})");
    EXPECT_EQ(Menu()["card"], 1);
    Line(R"({"cmd":"card","index":1})");
    // The second press counts as choosing the card, because the first has brought it to the
    // middle.
    EXPECT_NE(Refusals().find("card 1 refused: the level is locked"), std::string::npos);
    EXPECT_EQ(Menu()["open"], "levelSelect");
    Line(R"({"cmd":"scroll","index":11})");
    Line(R"({"cmd":"card","index":11})");
    EXPECT_NE(Refusals().find("card 11 refused: more levels are coming soon"), std::string::npos);

    // The list stands at card 11 now, so card 0 also needs two presses: one to bring it to the
    // middle and one to open it.
    Line(R"({"cmd":"card","index":0})");
    Line(R"({"cmd":"card","index":0})");
    EXPECT_EQ(Menu()["open"], "environment");
    Line(R"({"cmd":"environment","night":true})");
    EXPECT_TRUE(Menu()["night"]);
    EXPECT_FALSE(Menu()["rain"]);
    Line(R"({"cmd":"menu","button":"Start"})");
    // Start does not change the screen at once; the game appears only after the half second below.
    EXPECT_EQ(Screen(), "levelSelect");
    Line(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(Screen(), "game");
    const ordered_json game = Dump();
    EXPECT_EQ(game["levelId"], "DrovenneHQ");
    // Rain was left off, so night is the only entry.
    EXPECT_EQ(game["CURRENT_ENV_TYPES"], ordered_json::array({"Night"}));
}

TEST_F(SceneFlowTest, HomeLeavesForTheLevelSelectAndRestartReplaysTheLevel)
{
    Line(R"({"cmd":"start","level":"Paris"})");
    EXPECT_EQ(Screen(), "game");
    // The pause panel's buttons.
    Line(R"({"cmd":"pause"})");
    Line(R"({"cmd":"act","action":"RestartGame"})");
    // Once leaving, the game takes no second restart or home.
    Line(R"({"cmd":"act","action":"GoHome"})");
    EXPECT_NE(Refusals().find("GoHome refused"), std::string::npos);
    Line(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(Dump()["levelId"], "Paris");
    // The level has been replaced within the half second, but the new game's clock has not begun
    // to run behind the cover.
    EXPECT_EQ(Dump()["GAME_TIME"], 0.0);
    Line(kCoverPasses);

    Line(R"({"cmd":"pause"})");
    Line(R"({"cmd":"act","action":"GoHome"})");
    Line(kCoverPasses);
    EXPECT_EQ(Screen(), "levelSelect");
    EXPECT_EQ(Menu()["open"], "levelSelect");
    // With no game on screen this is an error in the script, not a refusal, so it throws.
    EXPECT_THROW(Line(R"({"cmd":"place","kind":"DC","at":[3,3]})"), ScenarioError);
}

TEST_F(SceneFlowTest, ASecondBackPressWithinTwoSecondsQuits)
{
    int quits = 0;
    Line(R"({"cmd":"boot"})");
    runner->Flow()->QuitEvent.Subscribe([&quits] { ++quits; });
    Line(R"({"cmd":"advance","seconds":5})");
    Line(R"({"cmd":"menu","button":"Accept"})");
    // This press only closes the tutorial offer; it does not count as the first of the two that
    // quit.
    Line(R"({"cmd":"back"})");
    EXPECT_EQ(Menu()["open"], "mainMenu");
    Line(R"({"cmd":"back"})");
    EXPECT_TRUE(Menu()["quitHint"]);
    // Too late: the hint shows again instead.
    Line(R"({"cmd":"advance","seconds":2.5})");
    EXPECT_FALSE(Menu()["quitHint"]);
    Line(R"({"cmd":"back"})");
    EXPECT_TRUE(Menu()["quitHint"]);
    EXPECT_EQ(quits, 0);
    // One second is inside the two-second window, so the next press quits; the 2.5 s above were
    // outside it.
    Line(R"({"cmd":"advance","seconds":1})");
    Line(R"({"cmd":"back"})");
    EXPECT_EQ(quits, 1);
}

// The player's records in a store on disk, as two starts of the game see them.
class StoredGameTest : public ::testing::Test {
protected:
    void SetUp() override { LoadGameRecords(platform::AssetDir()); }
    void TearDown() override
    {
        // Taken down in the reverse of the order they were built: the runner holds a pointer to
        // the records, and the records refer to the store.
        runner.reset();
        records.reset();
        store.reset();
        RuntimeData::Reset();
    }

    // Acts as a new launch of the game over the same file. The old objects are released first,
    // since assigning a new one directly would build it while the old one still had the database
    // open.
    ScenarioRunner& Start()
    {
        runner.reset();
        records.reset();
        store.reset();
        store = std::make_unique<platform::DeviceStore>(dir / "device.sqlite");
        records = std::make_unique<KeptRecords>(*store, std::nullopt);
        SessionSetup setup;
        // A plain pointer into the records, which must therefore outlive the runner.
        setup.records = &records->Progress();
        runner = std::make_unique<ScenarioRunner>(out, setup);
        return *runner;
    }
    void Line(const std::string& line) { runner->ExecuteLine(line, ++lineNumber); }

    // Declared first so that it is destroyed last, after the store that keeps its file in it.
    testsupport::TempDir dir;
    std::ostringstream out;
    std::unique_ptr<platform::DeviceStore> store;
    std::unique_ptr<KeptRecords> records;
    std::unique_ptr<ScenarioRunner> runner;
    int lineNumber = 0;
};

TEST_F(StoredGameTest, AStoredGameResumesBehindTheSplashAndRestartsItsOwnLevel)
{
    Start();
    Line(R"({"cmd":"start","level":"London","strict":true})");
    Line(R"({"cmd":"place","kind":"Destination","type":"House1","at":[19,14]})");
    Line(R"({"cmd":"confirm"})");
    Line(R"({"cmd":"advance","seconds":3})");
    Line(R"({"cmd":"save"})");
    const ordered_json before = runner->Dump();

    Start();
    Line(R"({"cmd":"boot"})");
    // The same 3.5 s as a first start, but with a stored game the splash leads to the game instead
    // of the menu.
    Line(R"({"cmd":"advance","seconds":3.5})");
    ordered_json resumed = runner->Dump();
    EXPECT_EQ(resumed["screen"], "game");
    EXPECT_EQ(resumed["levelId"], "London");
    EXPECT_EQ(resumed["stations"].size(), before["stations"].size());
    EXPECT_TRUE(runner->Flow()->Menu().IsMainMenuAnimationShown());

    Line(kCoverPasses);
    Line(R"({"cmd":"pause"})");
    Line(R"({"cmd":"act","action":"RestartGame"})");
    Line(kCoverPasses);
    const ordered_json restarted = runner->Dump();
    EXPECT_EQ(restarted["levelId"], "London");
    // The restart builds London afresh rather than loading the save again, so the house placed
    // earlier is gone and there are fewer stations.
    EXPECT_LT(restarted["stations"].size(), before["stations"].size());
}

} // namespace
} // namespace drovenne::testing
