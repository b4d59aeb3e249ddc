#include "TutorialFixture.h"

#include <algorithm>

namespace drovenne::testing {
namespace {

using nlohmann::ordered_json;
using State = TutorialControllerState;

int Count(const std::vector<std::string>& kinds, const std::string& kind)
{
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

// The whole guided game as a new player plays it: each popup is answered as
// soon as it takes an answer, and the lessons come in their order.
TEST_F(TutorialTest, EveryLessonComesInOrderAndPausesExactlyWhileItsPopupWaits)
{
    StartTutorial();
    EXPECT_TRUE(IsPaused()) << "a tutorial game starts paused";
    EXPECT_EQ(TutorialDump()["buildable"], ordered_json::array());

    // From the first popup on, the game runs exactly while no popup waits.
    bool isPopupSeen = false;
    int mismatches = 0;
    onFrame = [&] {
        isPopupSeen = isPopupSeen || Tutorial().Popup().isShown;
        if (isPopupSeen && Tutorial().Popup().isShown != IsPaused()) {
            ++mismatches;
        }
    };

    ASSERT_TRUE(AdvanceUntilState(State::Warehouse, 5.0F));
    ordered_json tutorial = TutorialDump();
    EXPECT_EQ(tutorial["popup"], "TUT_WAREHOUSE");
    EXPECT_EQ(tutorial["assistance"], "BgPanel");
    // Three houses' parcels wait in the warehouse for the first lesson.
    EXPECT_EQ(Count(ParcelsAt(0, 0), "House1"), 3);
    TapBackgroundWhenItTakes();
    EXPECT_EQ(State(), State::None);

    ASSERT_TRUE(AdvanceUntilState(State::Hub, 5.0F));
    EXPECT_EQ(TutorialDump()["popup"], "TUT_HUB");
    TapBackgroundWhenItTakes();

    ASSERT_TRUE(AdvanceUntilState(State::YellowDestination, 3.0F));
    tutorial = TutorialDump();
    EXPECT_EQ(tutorial["popup"], nullptr);
    EXPECT_EQ(tutorial["hand"], "DragToMap");
    EXPECT_TRUE(tutorial["rangeDisc"]);
    EXPECT_EQ(tutorial["buildable"], ordered_json::array({"House1"}));
    PlaceHouse();
    tutorial = TutorialDump();
    EXPECT_EQ(tutorial["state"], "None");
    EXPECT_EQ(tutorial["hand"], "None");
    EXPECT_FALSE(IsPaused());

    // The first delivery brings parcels of a new kind, at the warehouse and
    // at the house, and the lesson about them.
    ASSERT_TRUE(AdvanceUntilState(State::BuildingGeneration, 60.0F));
    EXPECT_EQ(TutorialDump()["popup"], "TUT_BUILDING_GENERATION");
    EXPECT_GE(Count(ParcelsAt(0, 28), "Factory"), 2);
    EXPECT_GE(Count(ParcelsAt(0, 0), "Factory") + Dump()["parcels"]["riding"].get<int>(), 2);
    TapBackgroundWhenItTakes();

    ASSERT_TRUE(AdvanceUntilState(State::BlueWaitingDestination, 2.0F));
    EXPECT_EQ(TutorialDump()["buildable"], ordered_json::array({"Factory"}));
    EXPECT_FALSE(IsPaused());
    // No fast forward until the lessons are over.
    Line(R"({"cmd":"timescale","state":"FastForward"})");
    EXPECT_NE(refusals.str().find("timescale refused: not offered now"), std::string::npos);
    // Left alone for 20 s, the factory's popup comes and points at its button.
    ASSERT_TRUE(AdvanceUntilState(State::BlueDestination, 21.0F));
    tutorial = TutorialDump();
    EXPECT_EQ(tutorial["popup"], "TUT_SECOND_BUILDING");
    EXPECT_EQ(tutorial["assistance"], "None");
    EXPECT_EQ(tutorial["hand"], "PulseAtBuildButton");
    EXPECT_TRUE(IsPaused());
    Line(R"({"cmd":"place","kind":"Destination","type":"Factory","at":[8,22]})");
    Line(R"({"cmd":"confirm"})");
    tutorial = TutorialDump();
    EXPECT_EQ(tutorial["state"], "None");
    EXPECT_EQ(tutorial["popup"], nullptr);
    EXPECT_FALSE(IsPaused());
    // Both destinations stand: every build button the coins cover works again.
    EXPECT_EQ(tutorial["buildable"], ordered_json::array({"House1", "Factory", "Cafe", "PostOffice", "CoinGenerator"}));

    // The warehouse fills up to 70 % and its upgrade is shown.
    ASSERT_TRUE(AdvanceUntilState(State::StationUpgrade, 60.0F));
    tutorial = TutorialDump();
    EXPECT_EQ(tutorial["popup"], "TUT_UPGRADE");
    EXPECT_EQ(tutorial["assistance"], "Button");
    EXPECT_EQ(tutorial["hand"], "PulseInPopup");
    const ordered_json warehouse = Dump()["stations"][0];
    EXPECT_GE(warehouse["packages"].size(), 18U) << "70 % of " << warehouse["storageCapacity"];
    ASSERT_TRUE(AdvanceUntil([this] { return Tutorial().IsButtonPressable(); }, 1.0F));
    Line(R"({"cmd":"tutorial","press":"button"})");
    EXPECT_EQ(State(), State::CostMultiplierWaiting);
    // The warehouse is selected with its upgrades offered.
    EXPECT_EQ(Dump()["current"]["kind"], "Warehouse");
    Line(R"({"cmd":"upgrade","type":"Storage"})");
    EXPECT_EQ(State(), State::CostMultiplierInitiated);

    ASSERT_TRUE(AdvanceUntilState(State::CostMultiplier, 20.0F));
    EXPECT_EQ(TutorialDump()["popup"], "TUT_COST_MULTIPLIER");
    EXPECT_EQ(runner->Session().Map().CostMultipliers().size(), 2U);
    TapBackgroundWhenItTakes();

    // The first lost parcel is the last lesson.
    ASSERT_TRUE(AdvanceUntilState(State::PackageLost, 600.0F));
    EXPECT_EQ(TutorialDump()["popup"], "TUT_PACKAGE_LOST");
    TapBackgroundWhenItTakes();
    EXPECT_EQ(State(), State::None);
    EXPECT_FALSE(IsPaused());
    Line(R"({"cmd":"timescale","state":"FastForward"})");
    EXPECT_EQ(runner->Session().Context().CurrentGameplayData().GAME_TIME_SCALE, 2.0F);
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace drovenne::testing
