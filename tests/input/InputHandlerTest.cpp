/*
 * Feeds scripted finger movements to the input handler and compares the events it raises, noted as
 * short words in a journal, with the expected order. A frame closes what was scripted, moves the
 * clock on and hands the touches to the handler, so all timing comes from simulated time. Two
 * tagged boxes stand on the map as things to tap, found by rays through the camera. The tests
 * cover taps, double presses, several fingers, presses on the interface and the conversion between
 * screen and map.
 */
#include "input/InputHandler.h"
#include "input/GameCamera.h"
#include "platform/core/EngineClock.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/scene/BoxCollider.h"
#include "platform/scene/ColliderWorld.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using drovenne::GameCamera;
using drovenne::InputHandler;
using Journal = std::vector<std::string>;

class InputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.Advance(10.0F); // well after start-up
        station.tag = "Destination";
        generator.tag = "CoinGenerator";
        generator.localPosition = {3.0F, 0.0F, 3.0F};
        input.SetMainCam(&camera);
        input.InputDefaultDownEvent.Subscribe([this](glm::vec2) { journal.push_back("down"); });
        input.InputDefaultDoubleDownEvent.Subscribe([this](glm::vec2) { journal.push_back("double"); });
        input.InputUIDownEvent.Subscribe([this](glm::vec2) { journal.push_back("ui"); });
        input.InputDefaultEvent.Subscribe([this](glm::vec2) { journal.push_back("move"); });
        input.InputDefaultUpEvent.Subscribe([this](glm::vec2 p) {
            journal.push_back("up");
            lastUp = p;
        });
        input.InputColliderClickEvent.Subscribe(
            [this](glm::vec2, const platform::SceneObject& object) { journal.push_back("click " + object.tag); });
        input.PinchEvent.Subscribe([this](float diff) { journal.push_back("pinch " + std::to_string(int(diff))); });
    }

    void Frames(int count = 1)
    {
        // The clock moves before the frame is processed, because the handler compares press times
        // from it. Frames that a test queued earlier are played one per turn.
        for (int i = 0; i < count; ++i) {
            touches.EndFrame();
            clock.Advance(1.0F / 60.0F);
            input.ProcessFrame(touches.TakeFrame());
        }
    }

    // Press, hold a frame, release where the finger ended, then wait long
    // enough that the next press is not a double press.
    void Tap(glm::vec2 at, glm::vec2 slide = {0.0F, 0.0F})
    {
        touches.Press(0, at);
        Frames();
        touches.Move(0, at + slide);
        Frames();
        touches.Release(0, at + slide);
        // Thirty frames are half a second, about twice the time within which a second press counts
        // as double.
        Frames(30);
    }

    glm::vec2 ScreenOf(const platform::SceneObject& object) const
    {
        return camera.WorldToScreenPoint(object.WorldPosition());
    }

    // The clock and colliders must exist before the handler, and each object before the box
    // attached to it.
    platform::EngineClock clock;
    platform::ColliderWorld colliders;
    GameCamera camera;
    InputHandler input{clock, colliders};
    platform::ScriptedTouchSource touches;
    platform::SceneObject station{"station"};
    platform::BoxCollider stationBox{colliders, station};
    platform::SceneObject generator{"generator"};
    platform::BoxCollider generatorBox{colliders, generator, glm::vec3(0.2F)};
    Journal journal;
    glm::vec2 lastUp{0.0F};
};

TEST_F(InputHandlerTest, ATapOnAnObjectAllowsFiftyPixelsOfMovement)
{
    struct Case {
        float slide;
        bool isTap;
    };
    for (const Case c : {Case{0.0F, true}, Case{50.0F, true}, Case{51.0F, false}}) {
        journal.clear();
        const glm::vec2 at = ScreenOf(station);
        // The finger is still over the station in all three cases, so a lost tap at 51 pixels can
        // come only from the distance.
        ASSERT_EQ(input.CheckRaycast(at + glm::vec2(c.slide, 0.0F)), &station) << "still over the station";
        Tap(at, {c.slide, 0.0F});
        const Journal tap{"down", "move", "click Destination", "up"};
        const Journal drag{"down", "move", "up"};
        EXPECT_EQ(journal, c.isTap ? tap : drag) << "slide " << c.slide;
        // The object under the press is forgotten on release, so it cannot be clicked by a later
        // one.
        EXPECT_EQ(input.DownCollider(), nullptr);
    }
}

TEST_F(InputHandlerTest, SlidingOffAnObjectAndBackStillTapsIt)
{
    const glm::vec2 at = ScreenOf(generator);
    // 45 pixels are within the 50 allowed but off this smaller box, so here the result depends on
    // what lies under the finger at release.
    const glm::vec2 off = at + glm::vec2(0.0F, 45.0F);
    ASSERT_EQ(input.CheckRaycast(off), nullptr);
    touches.Press(0, at);
    Frames();
    touches.Move(0, off);
    Frames();
    touches.Move(0, at);
    Frames();
    touches.Release(0, at);
    Frames(30);
    EXPECT_EQ(journal, (Journal{"down", "move", "move", "click CoinGenerator", "up"}));

    // Released off it, the tap is lost.
    journal.clear();
    Tap(at, {0.0F, 45.0F});
    EXPECT_EQ(journal, (Journal{"down", "move", "up"}));
}

TEST_F(InputHandlerTest, DisabledOrInactiveObjectsAreNotTapped)
{
    // The first tap meets a disabled collider, the second an enabled collider on an inactive
    // object. Either one is enough to hide the station from the ray.
    stationBox.enabled = false;
    Tap(ScreenOf(station));
    stationBox.enabled = true;
    station.SetActive(false);
    Tap(ScreenOf(station));
    EXPECT_EQ(journal, (Journal{"down", "move", "up", "down", "move", "up"}));
}

TEST_F(InputHandlerTest, ASecondPressSoonAfterIsADoublePressOnly)
{
    const glm::vec2 at{100.0F, 100.0F};
    // The press frame plus 11 released frames put the next press 12 frames later, which is 0.2 s.
    // The following gaps are 6 and 16 frames, or 0.1 s and about 0.27 s.
    touches.Press(0, at).EndFrame().Release(0, at).EndFrame(11); // 0.2 s between presses
    touches.Press(0, at).EndFrame().Release(0, at).EndFrame(5); // then 0.1 s
    touches.Press(0, at).EndFrame().Release(0, at).EndFrame(15); // then just over 0.25 s
    touches.Press(0, at).EndFrame().Release(0, at);
    Frames(40);
    // The third press comes just 0.1 s after the double one and is still a plain press: a double
    // press does not count as the first half of another.
    EXPECT_EQ(journal, (Journal{"down", "up", "double", "up", "down", "up", "down", "up"}));
}

TEST_F(InputHandlerTest, TheFirstPressOfARunIsNeverADoublePress)
{
    // Takes away the ten seconds from the set-up, so the press falls right at the start of the
    // clock, where a last press time of zero could look recent.
    clock.Reset();
    Tap({100.0F, 100.0F});
    EXPECT_EQ(journal.front(), "down");
}

TEST_F(InputHandlerTest, ASecondFingerEndsTheDragAtTheFirstFingersPosition)
{
    const glm::vec2 first{300.0F, 300.0F};
    touches.Press(0, first);
    Frames();
    touches.Move(0, first + glm::vec2(100.0F, 0.0F));
    Frames();
    touches.Press(1, {600.0F, 600.0F});
    Frames();
    EXPECT_EQ(journal, (Journal{"down", "move", "up"}));
    // The drag ends where the first finger last was, at (400, 300), and not where the second one
    // landed.
    EXPECT_EQ(lastUp, first + glm::vec2(100.0F, 0.0F));

    // Back to one finger: nothing until a new press.
    touches.Release(1, {600.0F, 600.0F});
    Frames();
    touches.Move(0, first);
    Frames(2);
    touches.Release(0, first);
    Frames(30);
    EXPECT_EQ(journal, (Journal{"down", "move", "up"}));
    Tap(first);
    EXPECT_EQ(journal, (Journal{"down", "move", "up", "down", "move", "up"}));
}

TEST_F(InputHandlerTest, TwoFingersPinchFromTheirSecondFrameTogether)
{
    touches.Press(0, {400.0F, 900.0F});
    Frames();
    // The first frame with two fingers ends the press but does not pinch,
    // though the distance changed.
    touches.Press(1, {500.0F, 900.0F}).Move(0, {390.0F, 900.0F});
    Frames();
    EXPECT_EQ(journal, (Journal{"down", "up"}));
    touches.Move(1, {510.0F, 900.0F});
    Frames();
    touches.Move(0, {395.0F, 900.0F});
    Frames();
    Frames(); // still: no change, no pinch
    EXPECT_EQ(journal, (Journal{"down", "up", "pinch 10", "pinch -5"}));
}

TEST_F(InputHandlerTest, AThirdFingerEndsThePressAtTheTrackedFinger)
{
    touches.Press(0, {100.0F, 100.0F});
    Frames();
    // Both fingers land in one frame, so the count jumps from one to three without passing through
    // a two-finger frame.
    touches.Press(1, {200.0F, 200.0F}).Press(2, {300.0F, 300.0F});
    Frames();
    EXPECT_EQ(journal, (Journal{"down", "up"}));
    EXPECT_EQ(lastUp, glm::vec2(100.0F, 100.0F));
}

TEST_F(InputHandlerTest, APressOnTheInterfaceStaysOffTheMap)
{
    // The lower 1000 pixels count as interface. A press there is reported as its own event and the
    // station below is not clicked, but moves and the release are still passed on.
    input.SetUIHitTest([](glm::vec2 p) { return p.y < 1000.0F; });
    const glm::vec2 at = ScreenOf(station);
    ASSERT_LT(at.y, 1000.0F);
    Tap(at);
    EXPECT_EQ(journal, (Journal{"ui", "move", "up"}));
}

TEST_F(InputHandlerTest, WheelAndTrackpadPinchPassStraightThrough)
{
    // No finger is down here: the pinch amount comes with the frame itself and is raised
    // unchanged.
    touches.Pinch(30.0F);
    Frames();
    EXPECT_EQ(journal, (Journal{"pinch 30"}));
}

TEST_F(InputHandlerTest, ScreenToMapAndBackAtSeveralZooms)
{
    camera.screenSize = {2560.0F, 1440.0F};
    // The camera looks at a point away from the origin, so a conversion that ignored its position
    // would fail.
    camera.ortho.target = {-2.5F, 0.0F, 4.0F};
    for (const float size : {4.0F, 6.0F, 8.5F}) {
        camera.ortho.size = size;
        for (const glm::vec2 screen : {glm::vec2(0.0F), glm::vec2(1280.0F, 720.0F), glm::vec2(2560.0F, 200.0F)}) {
            const auto ground = input.GetInputPositionOnXZPlane(screen);
            ASSERT_TRUE(ground);
            EXPECT_EQ(ground->y, 0.0F);
            // Going to the ground and back must return the same pixel within 0.05, at the corner,
            // the centre and the right edge.
            const glm::vec2 back = camera.WorldToScreenPoint(*ground);
            EXPECT_NEAR(back.x, screen.x, 0.05F) << size;
            EXPECT_NEAR(back.y, screen.y, 0.05F) << size;
        }
    }
    // The middle of the viewport shows the camera's target at any zoom, so the last size of the
    // loop does not matter.
    const auto centre = input.GetViewportOnXZPlane({0.5F, 0.5F});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, -2.5F, 1e-3F);
    EXPECT_NEAR(centre->z, 4.0F, 1e-3F);

    // Without a camera there is no ray to cast: the position comes back empty and the raycast
    // finds nothing.
    input.SetMainCam(nullptr);
    EXPECT_FALSE(input.GetInputPositionOnXZPlane({10.0F, 10.0F}));
    EXPECT_EQ(input.CheckRaycast(ScreenOf(station)), nullptr);
}

} // namespace
