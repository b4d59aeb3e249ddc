// The tutorial in the real window, played with the mouse as a new player
// would: tap the screen until a popup goes, then do what the hand shows.

#include "app/game/WindowGame.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "map/MapController.h"
#include "map/grid/NodeGraph.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderer.h"
#include "support/OffscreenWindow.h"
#include "support/SdlEvents.h"
#include "tutorial/ITutorialController.h"
#include "tutorial/TutorialCanvas.h"
#include "ui/gameplay/GameplayUI.h"
#include "view/models/ModelLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace drovenne {
namespace {

// Plays the opening of the tutorial with pushed mouse events. SetUp builds the game and starts the
// level through a script line; the test then taps two popups away, watches where the hand starts
// and stops, drags along that path and confirms the house with the tick. Press, Release and MoveTo
// each push one event and run one frame, while Wait passes time in coarser steps. Points stay in
// pixels from the bottom left until WindowPoint turns them into mouse positions.
constexpr float Dt = 1.0F / 60.0F;
constexpr glm::vec2 WindowSize{1280.0F, 720.0F};

class TutorialWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        LoadGameRecords(DROVENNE_TEST_ASSET_DIR);
        models = ModelLibrary::Load(DROVENNE_TEST_ASSET_DIR);
        ASSERT_EQ(testsupport::OpenOffscreenWindow(glm::ivec2(WindowSize), window, renderer), "");
        game = std::make_unique<WindowGame>(*window, *renderer, models, LevelId::DrovenneHQ, EnvironmentSettings{});
        // The level starts from a script of one JSON line, with a fixed seed so that runs do not
        // differ by it.
        std::istringstream start(R"({"cmd":"start","level":"DrovenneHQ","seed":1,"tutorial":true,"intro":true})");
        game->RunScript(start);
    }
    void TearDown() override
    {
        // The game is destroyed before the shared runtime data is reset, so it never runs on
        // cleared data.
        game.reset();
        RuntimeData::Reset();
    }

    GameSession& Session() { return game->Game().Session(); }
    // Looks the view up on each call and dereferences it, so the level must have been started with
    // its tutorial.
    TutorialCanvas& Canvas() { return *Session().TutorialView(); }
    const ITutorialController& Tutorial() { return *Session().Controller().TutorialController(); }

    // While nothing is pressed, several steps of the game share a picture.
    void Wait(float seconds)
    {
        // Steps are a twelfth of a second and the wait rounds up: 0.2 seconds takes three steps,
        // 0.25 seconds of game time.
        for (float waited = 0.0F; waited < seconds; waited += 5.0F * Dt) {
            game->Frame(5.0F * Dt);
        }
    }
    static glm::ivec2 WindowPoint(glm::vec2 drawable)
    {
        return testsupport::FromBottomLeft(drawable, static_cast<int>(WindowSize.y));
    }
    void Press(glm::vec2 at)
    {
        testsupport::PushMouseButton(SDL_MOUSEBUTTONDOWN, WindowPoint(at));
        // The frame runs straight after the event, so a press and the release that follows never
        // fall into the same frame.
        game->Frame(Dt);
    }
    void Release(glm::vec2 at)
    {
        testsupport::PushMouseButton(SDL_MOUSEBUTTONUP, WindowPoint(at));
        game->Frame(Dt);
    }
    void MoveTo(glm::vec2 at)
    {
        testsupport::PushMouseMotion(WindowPoint(at));
        game->Frame(Dt);
    }
    bool IsPopupShown() { return Canvas().Popup().IsActiveSelf(); }
    // A popup comes; the player taps the middle of the screen, again every
    // half second, until it goes.
    void TapAwayTheNextPopup()
    {
        // Gives the popup about ten seconds to come, looking every quarter second.
        for (int i = 0; i < 40 && !IsPopupShown(); ++i) {
            Wait(0.25F);
        }
        ASSERT_TRUE(IsPopupShown());
        for (int i = 0; i < 12 && IsPopupShown(); ++i) {
            Press(WindowSize * 0.5F);
            Release(WindowSize * 0.5F);
            Wait(0.5F);
        }
        ASSERT_FALSE(IsPopupShown());
    }
    // The hand's point is in canvas units; scaled to pixels it can be passed straight to Press and
    // MoveTo.
    glm::vec2 HandPixel() { return Canvas().HandPoint() * game->UI().Canvas().PixelsPerUnit(); }

    ModelLibrary models;
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<platform::GlRenderer> renderer;
    std::unique_ptr<WindowGame> game;
};

TEST_F(TutorialWindow, TheFirstThreeLessonsArePlayedByFollowingTheHand)
{
    TapAwayTheNextPopup();
    EXPECT_EQ(Tutorial().State(), TutorialControllerState::None);
    TapAwayTheNextPopup();

    // The hand shows the drag: where it appears, then where it stops
    // before fading away.
    for (int i = 0; i < 300 && Canvas().HandVisibility() <= 0.0F; ++i) {
        game->Frame(Dt);
    }
    ASSERT_GT(Canvas().HandVisibility(), 0.0F);
    // Read on the first frame the hand is visible, so this is where its drag begins.
    const glm::vec2 from = HandPixel();
    float visibility = Canvas().HandVisibility();
    // Runs until the visibility first drops. With 0.5, 1.0, 1.0, 0.9 the loop ends at 0.9, as that
    // is below the 1.0 kept from the frame before. A steady value does not end it, so the hand may
    // move at full visibility; 120 frames is the limit.
    for (int i = 0; i < 120 && Canvas().HandVisibility() >= visibility; ++i) {
        visibility = Canvas().HandVisibility();
        game->Frame(Dt);
    }
    const glm::vec2 to = HandPixel();
    // A hand that had hardly moved would make the drag below prove nothing.
    ASSERT_GT(glm::length(to - from), 100.0F) << "the hand moves from the button onto the map";

    glm::vec2 finger = from;
    Press(finger);
    ASSERT_NE(Session().Map().CurrentStation(), nullptr) << "the press where the hand starts takes a house";
    while (finger != to) {
        const glm::vec2 towards = to - finger;
        // Moves at most 40 pixels a frame, so the game sees a drag and not a jump. With 100 pixels
        // to go the steps are 40, 40 and 20; the last adds all that is left, which lets the finger
        // equal the target and end the loop.
        finger += glm::length(towards) > 40.0F ? towards * (40.0F / glm::length(towards)) : towards;
        MoveTo(finger);
    }
    Release(finger);
    Wait(0.5F);
    ui::StationButtons& buttons = game->UI().StationButtons();
    ASSERT_TRUE(buttons.IsYesActive()) << "where the hand showed, the house may stand";
    // Found only after the drop, once the buttons are known to offer the tick.
    const glm::vec2 tick =
        game->UI().Canvas().PlacementOf(buttons.YesButton()).CanvasCentre() * game->UI().Canvas().PixelsPerUnit();
    Press(tick);
    Release(tick);
    Wait(0.2F);
    EXPECT_EQ(Tutorial().State(), TutorialControllerState::None);
    // No station is in hand any more: the tick has ended the placing that the press began.
    EXPECT_EQ(Session().Map().CurrentStation(), nullptr);
    EXPECT_EQ(Session().Map().NetworkStations().size(), 4U) << "the warehouse, two hubs and the house";
    // A scale of zero would leave the level's time standing still after the lesson.
    EXPECT_GT(Session().Context().CurrentGameplayData().GAME_TIME_SCALE, 0.0F);
}

} // namespace
} // namespace drovenne
