#include "TutorialFixture.h"

#include "support/TempDir.h"

namespace drovenne::testing {
namespace {

constexpr const char* kCoverPasses = R"({"cmd":"advance","seconds":1.5})";

// The menu offers the tutorial until it has been played to its end: a
// player who leaves in the middle finds it offered at the next start.
TEST_F(TutorialTest, TheOfferComesBackUntilTheTutorialIsFinished)
{
    const testsupport::TempDir folder;
    const auto boot = [this] {
        Line(R"({"cmd":"boot"})");
        Line(R"({"cmd":"advance","seconds":3.5})");
        Line(kCoverPasses);
    };
    const auto playTutorialFromTheOffer = [this] {
        ASSERT_EQ(Dump()["menu"]["open"], "tutorialOffer");
        Line(R"({"cmd":"menu","button":"PlayTutorial"})");
        Line(kCoverPasses);
        ASSERT_EQ(Dump()["screen"], "game");
        ASSERT_TRUE(Dump()["tutorial"].is_object());
    };

    StartProcessWithRecordsIn(folder.Path());
    boot();
    Line(R"({"cmd":"menu","button":"Accept"})");
    playTutorialFromTheOffer();
    ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::Warehouse, 5.0F));
    TapBackgroundWhenItTakes();
    // Left through the pause panel, in the middle of the lessons.
    Line(R"({"cmd":"pause"})");
    Line(R"({"cmd":"panel","press":"Home"})");
    Line(kCoverPasses);
    EXPECT_FALSE(records->Progress().IsTutorialCompleted());

    StartProcessWithRecordsIn(folder.Path());
    boot();
    playTutorialFromTheOffer();
    ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::Warehouse, 5.0F));
    TapBackgroundWhenItTakes();
    ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::Hub, 5.0F));
    TapBackgroundWhenItTakes();
    ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::YellowDestination, 3.0F));
    PlaceHouse();
    ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::BuildingGeneration, 60.0F));
    TapBackgroundWhenItTakes();
    ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::BlueWaitingDestination, 2.0F));
    PlayRemainingLessons();
    EXPECT_TRUE(records->Progress().IsTutorialCompleted());

    StartProcessWithRecordsIn(folder.Path());
    boot();
    EXPECT_EQ(Dump()["menu"]["open"], "mainMenu");
}

// The level select's switch beside the first level's card replays the
// tutorial; leaving that card switches it off.
TEST_F(TutorialTest, TheLevelSelectSwitchReplaysTheTutorial)
{
    Line(R"({"cmd":"boot"})");
    Line(R"({"cmd":"advance","seconds":3.5})");
    Line(kCoverPasses);
    Line(R"({"cmd":"menu","button":"Accept"})");
    Line(R"({"cmd":"menu","button":"CloseTutorial"})");
    Line(R"({"cmd":"menu","button":"Play"})");
    ASSERT_EQ(Dump()["screen"], "levelSelect");
    EXPECT_EQ(Dump()["menu"]["tutorialToggle"], nlohmann::ordered_json({{"shown", true}, {"on", false}}));
    Line(R"({"cmd":"tutorialToggle","on":true})");
    Line(R"({"cmd":"scroll","index":1})");
    EXPECT_EQ(Dump()["menu"]["tutorialToggle"], nlohmann::ordered_json({{"shown", false}, {"on", false}}));
    Line(R"({"cmd":"tutorialToggle","on":true})");
    EXPECT_NE(refusals.str().find("tutorialToggle refused"), std::string::npos);
    Line(R"({"cmd":"scroll","index":0})");
    Line(R"({"cmd":"tutorialToggle","on":true})");
    Line(R"({"cmd":"card","index":0})");
    Line(kCoverPasses);
    EXPECT_EQ(Dump()["screen"], "game");
    EXPECT_TRUE(AdvanceUntilState(TutorialControllerState::Warehouse, 5.0F));
}

// Beside its play button the offer opens the guidebook and the settings,
// and both lead back to it.
TEST_F(TutorialTest, TheOfferOpensTheGuidebookAndTheSettingsAndWaitsBehindThem)
{
    Line(R"({"cmd":"boot"})");
    Line(R"({"cmd":"advance","seconds":3.5})");
    Line(kCoverPasses);
    Line(R"({"cmd":"menu","button":"Accept"})");
    ASSERT_EQ(Dump()["menu"]["open"], "tutorialOffer");

    Line(R"({"cmd":"menu","button":"Guidebook"})");
    EXPECT_EQ(Dump()["menu"]["open"], "guidebook");
    Line(R"({"cmd":"back"})");
    EXPECT_EQ(Dump()["menu"]["open"], "tutorialOffer");

    Line(R"({"cmd":"menu","button":"Settings"})");
    EXPECT_TRUE(Dump().contains("settings"));
    Line(R"({"cmd":"menu","button":"CloseSettings"})");
    Line(R"({"cmd":"advance","seconds":1})");
    EXPECT_EQ(Dump()["menu"]["open"], "tutorialOffer");
    EXPECT_TRUE(refusals.str().empty()) << refusals.str();

    // Once the offer is closed, the guidebook leads back to the main menu.
    Line(R"({"cmd":"menu","button":"CloseTutorial"})");
    Line(R"({"cmd":"menu","button":"Guidebook"})");
    Line(R"({"cmd":"menu","button":"CloseGuidebook"})");
    EXPECT_EQ(Dump()["menu"]["open"], "mainMenu");
}

} // namespace
} // namespace drovenne::testing
