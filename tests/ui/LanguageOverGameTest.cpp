/*
 * Plays the tutorial through scripted JSON lines as far as the station upgrade lesson, then pauses
 * and switches the language from the settings. The upgrade tag and the lesson's popup are compared
 * with Lingly's text before and after the switch, so labels already on screen have to change
 * without being reopened.
 */
#include "kit/text/Lingly.h"
#include "tutorial/TutorialCanvas.h"
#include "tutorial/TutorialFixture.h"
#include "ui/gameplay/GameplayUI.h"
#include "ui/gameplay/StationButtons.h"

#include <gtest/gtest.h>

namespace drovenne::testing {
namespace {

using pebblekit::Lingly;
using pebblekit::LinglyKeys;

class LanguageOverGame : public TutorialTest {
protected:
    void TearDown() override
    {
        TutorialTest::TearDown();
        // The selected language belongs to Lingly's static state and not to the runner, so it is
        // set up again once the base class has finished its own teardown.
        Lingly::Init();
    }
};

// The settings open over any paused game, a lesson's too: what the lesson
// shows follows the language chosen there at once.
TEST_F(LanguageOverGame, TheLessonAndTheUpgradeNamesFollowALanguageChosenOverThePausedGame)
{
    SessionSetup setup;
    setup.hasScreen = true;
    runner = std::make_unique<ScenarioRunner>(out, setup);
    runner->SetRefusalStream(refusals);
    PlayToBlueWaiting();
    Line(R"({"cmd":"place","kind":"Destination","type":"Factory","at":[8,22]})");
    Line(R"({"cmd":"confirm"})");
    ASSERT_TRUE(AdvanceUntilState(TutorialControllerState::StationUpgrade, 60.0F));
    ASSERT_TRUE(AdvanceUntil([this] { return Tutorial().IsButtonPressable(); }, 2.0F));
    Line(R"({"cmd":"tutorial","press":"button"})");
    ui::UpgradeHolderButton& storage = runner->Session().ScreenUI()->StationButtons().Upgrades().StorageButton();
    ASSERT_TRUE(storage.TutorialTag().IsActiveSelf());
    ASSERT_EQ(storage.TutorialTagText().text, Lingly::GetLocal(LinglyKeys::STORAGE_UPGRADE));

    Line(R"({"cmd":"pause"})");
    Line(R"({"cmd":"panel","press":"Settings"})");
    Line(R"({"cmd":"menu","button":"Languages"})");
    Line(R"({"cmd":"language","language":"ja"})");
    // Both sides of the next checks would agree in the old language too, so they prove something
    // only once the switch is known to have happened.
    ASSERT_EQ(Lingly::GetCurrentlySelectedLanguage(), "ja");
    EXPECT_EQ(storage.TutorialTagText().text, Lingly::GetLocal(LinglyKeys::STORAGE_UPGRADE));
    EXPECT_EQ(runner->Session().TutorialView()->PopupText().text, Lingly::GetLocal(LinglyKeys::TUT_UPGRADE));
    EXPECT_TRUE(refusals.str().empty()) << refusals.str();
}

} // namespace
} // namespace drovenne::testing
