/*
 * Plays the tutorial through script lines and raised events, each time with the player acting too
 * early, too late or out of order. A table pairs a sentence with a function that drives the
 * fixture, and a single test runs the rows one after another on a fresh fixture. Most rows bring
 * the tutorial to a known state, do the odd thing and then check state, popup and pause.
 */
#include "TutorialFixture.h"

#include "map/MapController.h"
#include "map/stations/Warehouse.h"
#include "ui/gameplay/IGameplayUI.h"

#include <functional>

namespace drovenne::testing {
namespace {

using State = TutorialControllerState;

// The moments of the lessons where the player does something out of turn.
TEST_F(TutorialTest, EdgeCases)
{
    struct Case {
        const char* what;
        std::function<void(TutorialTest&)> play;
    };
    const Case cases[] = {
        {"a background tap in the 2 s after its popup appeared does nothing",
            [](TutorialTest& t) {
                t.StartTutorial();
                ASSERT_TRUE(t.AdvanceUntilState(State::Warehouse, 5.0F));
                // At 1.9 s the tap is still inside the 2 s and is refused, leaving state and popup
                // as they were. The 0.5 s below bring it to 2.4 s, where the same tap ends the
                // lesson.
                t.Line(R"({"cmd":"advance","seconds":1.9})");
                t.Line(R"({"cmd":"tutorial","press":"background"})");
                EXPECT_EQ(t.State(), State::Warehouse);
                EXPECT_TRUE(t.Tutorial().Popup().isShown);
                EXPECT_NE(t.refusals.str().find("tutorial background refused"), std::string::npos);
                t.Line(R"({"cmd":"advance","seconds":0.5})");
                t.Line(R"({"cmd":"tutorial","press":"background"})");
                EXPECT_EQ(t.State(), State::None);
            }},
        {"cancelling the first destination restarts the drag demonstration at once",
            [](TutorialTest& t) {
                t.PlayToFirstDestination();
                // Placed but not confirmed, so the house is still held and the hand has nothing to
                // show.
                t.Line(R"({"cmd":"place","kind":"Destination","type":"House1","at":[0,28]})");
                EXPECT_EQ(t.Tutorial().Popup().hand, HandDemonstration::None);
                t.Line(R"({"cmd":"cancel"})");
                EXPECT_EQ(t.State(), State::YellowDestination);
                EXPECT_EQ(t.Tutorial().Popup().hand, HandDemonstration::DragToMap);
            }},
        {"closing the build panel restarts the drag demonstration after 0.5 s",
            [](TutorialTest& t) {
                t.PlayToFirstDestination();
                // The event is raised directly, in place of a player closing the panel.
                t.runner->Session().UI().DestinationPanelStateChangeEvent.Raise(HUDPanelState::Close);
                EXPECT_EQ(t.Tutorial().Popup().hand, HandDemonstration::None);
                // The two steps lie on either side of the 0.5 s: nothing at 0.4 s, the hand again
                // at 0.6 s.
                t.Line(R"({"cmd":"advance","seconds":0.4})");
                EXPECT_EQ(t.Tutorial().Popup().hand, HandDemonstration::None);
                t.Line(R"({"cmd":"advance","seconds":0.2})");
                EXPECT_EQ(t.Tutorial().Popup().hand, HandDemonstration::DragToMap);
            }},
        {"a factory placed within 20 s skips its popup",
            [](TutorialTest& t) {
                t.PlayToBlueWaiting();
                t.Line(R"({"cmd":"place","kind":"Destination","type":"Factory","at":[8,22]})");
                t.Line(R"({"cmd":"confirm"})");
                bool isPopupSeen = false;
                // Watches the popup in each frame, since one that came and went within the 25 s
                // would be missed by a check at the end.
                t.onFrame = [&] { isPopupSeen = isPopupSeen || t.Tutorial().Popup().textKey == "TUT_SECOND_BUILDING"; };
                t.Line(R"({"cmd":"advance","seconds":25})");
                // The callback refers to a local variable, so it must be cleared before this
                // function returns.
                t.onFrame = nullptr;
                EXPECT_FALSE(isPopupSeen);
                EXPECT_NE(t.State(), State::BlueDestination);
            }},
        {"a factory held when its popup is due gets no popup and places as usual",
            [](TutorialTest& t) {
                t.PlayToBlueWaiting();
                // The factory is picked up after 18 s and not confirmed, so it is still held when
                // the 20 s are over. That is why the state is reached within the next 3 s but
                // shows no popup.
                t.Line(R"({"cmd":"advance","seconds":18})");
                t.Line(R"({"cmd":"place","kind":"Destination","type":"Factory","at":[8,22]})");
                ASSERT_TRUE(t.AdvanceUntilState(State::BlueDestination, 3.0F));
                EXPECT_FALSE(t.Tutorial().Popup().isShown);
                t.Line(R"({"cmd":"confirm"})");
                EXPECT_EQ(t.State(), State::None);
                EXPECT_FALSE(t.IsPaused());
                EXPECT_TRUE(t.AdvanceUntilState(State::StationUpgrade, 60.0F));
            }},
        {"with the game paused the warehouse still fills by one parcel a second",
            [](TutorialTest& t) {
                t.PlayToBlueWaiting();
                t.Line(R"({"cmd":"place","kind":"Destination","type":"Factory","at":[8,22]})");
                t.Line(R"({"cmd":"confirm"})");
                t.Line(R"({"cmd":"advance","seconds":15.1})");
                t.Line(R"({"cmd":"pause"})");
                ASSERT_TRUE(t.IsPaused());
                // Reads the count anew on each call, so the same function serves before and after
                // the wait.
                const auto stored = [&t] { return t.runner->Session().Map().Warehouse().PackagesOnStation(); };
                const int before = stored();
                t.Line(R"({"cmd":"advance","seconds":3})");
                EXPECT_EQ(stored() - before, 3) << "from " << before;
            }},
        {"a parcel lost early is announced once the lesson showing is over",
            [](TutorialTest& t) {
                t.StartTutorial();
                ASSERT_TRUE(t.AdvanceUntilState(State::Warehouse, 5.0F));
                MapController& map = t.runner->Session().Map();
                // Raised while the warehouse lesson is showing. The 5 s that follow show that the
                // loss waits and does not push that lesson aside.
                map.PackageLostEvent.Raise(map.Warehouse());
                t.Line(R"({"cmd":"advance","seconds":5})");
                EXPECT_EQ(t.State(), State::Warehouse);
                // Holds the state of the previous frame, so the callback can tell from which state
                // the loss was entered. It has to be updated after the comparison, or the two
                // would be equal.
                TutorialControllerState before = t.State();
                bool isAfterNone = false;
                t.onFrame = [&] {
                    if (t.State() == State::PackageLost && before != State::PackageLost) {
                        isAfterNone = before == State::None;
                    }
                    before = t.State();
                };
                t.TapBackgroundWhenItTakes();
                // The lessons go on as they come until the loss is announced.
                EXPECT_TRUE(t.AdvanceUntil(
                    [&t] {
                        // Does what each lesson asks for, a tap for the hub and a house for the
                        // destination; otherwise the tutorial would stay there and the loss would
                        // not come up within the 20 s.
                        if (t.State() == State::Hub && t.Tutorial().IsBgPanelTappable()) {
                            t.Line(R"({"cmd":"tutorial","press":"background"})");
                        } else if (t.State() == State::YellowDestination) {
                            t.PlaceHouse();
                        }
                        return t.State() == State::PackageLost;
                    },
                    20.0F));
                t.onFrame = nullptr;
                EXPECT_TRUE(isAfterNone);
                EXPECT_EQ(t.TutorialDump()["popup"], "TUT_PACKAGE_LOST");
            }},
        {"the connection limit comes after the placement and lets its lesson go on",
            [](TutorialTest& t) {
                t.PlayToFirstDestination();
                MapController& map = t.runner->Session().Map();
                map.StationReachedMaxConnectionEvent.Raise(map.Warehouse());
                // The event alone changes nothing yet; the lesson is taken up in the next frame,
                // which the line below runs.
                EXPECT_EQ(t.State(), State::YellowDestination);
                t.Line(R"({"cmd":"advance","frames":1})");
                EXPECT_EQ(t.State(), State::MaxConnections);
                EXPECT_EQ(t.TutorialDump()["popup"], "TUT_MAX_CONNECTIONS");
                EXPECT_TRUE(t.IsPaused());
                t.TapBackgroundWhenItTakes();
                // The interrupted lesson is back and the game runs again, so the house can still
                // be placed to finish it.
                EXPECT_EQ(t.State(), State::YellowDestination);
                EXPECT_FALSE(t.IsPaused());
                t.PlaceHouse();
                EXPECT_EQ(t.State(), State::None);
                // Only the first time.
                map.StationReachedMaxConnectionEvent.Raise(map.Warehouse());
                // The first announcement needed one frame, so two are enough to show that a second
                // one does not come.
                t.Line(R"({"cmd":"advance","frames":2})");
                EXPECT_EQ(t.State(), State::None);
            }},
    };
    // An ASSERT that fails inside a row returns from that row's function only, so the rows after
    // it still run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp once, so each row first tears that down and then
        // starts anew. The SetUp of the last row is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        c.play(*this);
    }
}

} // namespace
} // namespace drovenne::testing
