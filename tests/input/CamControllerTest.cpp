/*
 * Plays a camera controller forward in simulated frames and checks its zooms, pans, edge
 * scrolling, resizing and game-over move. A fixture frame first moves the context's clock on and
 * then updates the controller, which eases its camera toward a target position and size. Gestures
 * come in two ways: as events raised on the input handler that the controller was initialised
 * with, or as direct calls such as the station drag. Most tests wait for the opening zoom to end
 * first, since pinching and browsing are locked until then. RuntimeData is shared static state, so
 * it is reset around the tests.
 */
#include "input/CamController.h"
#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "input/InputHandler.h"
#include "map/features/Ground.h"
#include "platform/scene/ColliderWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

using drovenne::CamController;
using drovenne::RuntimeData;

constexpr float kFrame = 1.0F / 60.0F;

class CamControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeData::Reset();
        // The clock gets one frame before the controller is initialised, so a frame time already
        // exists when a test begins.
        context.Loop().Frame(kFrame);
        input.SetMainCam(&cam.Camera());
        cam.Init(input);
    }
    void TearDown() override { RuntimeData::Reset(); }

    // The clock must move before the update, or the controller would work with the time of the
    // frame before.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            context.Loop().Frame(kFrame);
            cam.Update();
        }
    }

    // Set up at the point and wait for the opening zoom to end.
    void StartAt(glm::vec3 start)
    {
        cam.SetupCam(start);
        // 125 frames are about 2.08 s, a little more than the opening zoom, which is over after
        // 121 frames in the first test.
        Frames(125);
    }

    glm::vec2 Centre() const { return cam.Camera().screenSize * 0.5F; }

    // Declaration order matters here: the input handler takes the context's clock and the
    // colliders, and the controller takes the context, so these have to be built first and
    // destroyed last.
    drovenne::GameContext context;
    platform::ColliderWorld colliders;
    drovenne::InputHandler input{context.Clock(), colliders};
    CamController cam{context};
};

TEST_F(CamControllerTest, SetUpZoomsInFromTheWholeMapThenUnlocks)
{
    cam.SetupCam({2.0F, 0.0F, 1.0F});
    EXPECT_TRUE(cam.IsGotCamStats());
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), cam.MaxCamSize());
    EXPECT_GT(cam.MaxCamSize(), cam.MinCamSize());
    EXPECT_EQ(cam.HolderPosition(), glm::vec3(2.0F, 0.0F, 1.0F));
    EXPECT_FALSE(cam.IsInteractable());

    // 60 frames make one second, half of the opening zoom, so the size should be midway between
    // the two limits.
    Frames(60);
    EXPECT_NEAR(cam.OrthographicSize(), (cam.MaxCamSize() + cam.MinCamSize()) / 2.0F, 0.05F);
    EXPECT_FALSE(cam.IsZoomAllowed());
    // This brings the total to 121 frames, one more than two seconds, which leaves room for
    // rounding in the summed frame times.
    Frames(61);
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), cam.MinCamSize());
    EXPECT_FLOAT_EQ(cam.CamOrthographicSize(), cam.MinCamSize());
    EXPECT_TRUE(cam.IsInteractable());
    EXPECT_TRUE(cam.IsZoomAllowed());
}

TEST_F(CamControllerTest, TheTutorialKeepsTheCameraLockedAfterTheOpeningZoom)
{
    // The flag is set before the set-up. The zoom itself still runs to the closest size, but the
    // unlocking at its end is held back.
    context.SetIsTutorial(true);
    StartAt(glm::vec3(0.0F));
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), cam.MinCamSize());
    EXPECT_FALSE(cam.IsInteractable());
    EXPECT_FALSE(cam.IsZoomAllowed());
}

TEST_F(CamControllerTest, PinchZoomStopsAtTheLimitsAndOnlyWhenAllowed)
{
    StartAt(glm::vec3(0.0F));
    const float min = cam.MinCamSize();
    const float max = cam.MaxCamSize();
    // The size changes by the smoothed frame time times the pinch pixels.
    for (const auto& [diff, expected] : {std::pair{-60.0F, min + 1.0F}, std::pair{600.0F, min},
             std::pair{-6000.0F, max}, std::pair{60.0F, max - 1.0F}}) {
        input.PinchEvent.Raise(diff);
        EXPECT_NEAR(cam.TargetCamSize(), expected, 1e-4F) << diff;
    }

    // Starting a drag sends the target size from just under the maximum straight to the minimum.
    // The pinch that follows would add 10 if it were still listened to.
    cam.StationDragStart();
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), min);
    input.PinchEvent.Raise(-600.0F);
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), min) << "no zoom while a station is dragged";
}

TEST_F(CamControllerTest, PanningPastTheMapEdgeKeepsTheViewAtTheEdgeAndTheTargetDriftsBack)
{
    StartAt(glm::vec3(0.0F));
    const glm::vec2 start = Centre();
    cam.InputDefaultDown(start);
    EXPECT_TRUE(cam.IsDraggingCam());
    // The finger pulls down, so the camera heads up the screen: normalised +y.
    float edge = 0.0F;
    // The finger goes 15 pixels further down per frame, 2250 in the end. That is far more than the
    // map allows, so the camera is pushed against the edge for a good part of the loop.
    for (int i = 1; i <= 150; ++i) {
        input.InputDefaultEvent.Raise(start - glm::vec2(0.0F, 15.0F * static_cast<float>(i)));
        Frames(1);
        // Normalised map positions end at 1, and half of the view lies beyond its centre, so the
        // centre may go no further than 1 minus half the view height. A view 0.6 high would stop
        // at 0.7. It is worked out again in each frame from the current view size.
        edge = 1.0F - cam.CamViewNormalisedSize().y * 0.5F;
        ASSERT_LE(cam.Normalised(cam.HolderPosition()).y, edge + 1e-4F) << "frame " << i;
    }
    EXPECT_NEAR(cam.CamNormalisedPos().y, edge, 1e-5F);
    EXPECT_NEAR(cam.Normalised(cam.HolderPosition()).y, edge, 1e-3F);
    // The target is allowed past the edge while the camera itself is not. This gap is what has to
    // close after the finger lifts.
    const float outward = cam.Normalised(cam.TargetPos()).y;
    EXPECT_GT(outward, edge + 0.05F);

    input.InputDefaultUpEvent.Raise(start);
    EXPECT_FALSE(cam.IsDraggingCam());
    // Three seconds without input give the target time to drift back to the edge, with the camera
    // resting there throughout.
    Frames(180);
    EXPECT_NEAR(cam.Normalised(cam.TargetPos()).y, edge, 1e-3F);
    EXPECT_NEAR(cam.Normalised(cam.HolderPosition()).y, edge, 1e-3F);
}

TEST_F(CamControllerTest, AStationHeldInAMarginScrollsOnlyOnceItWasOverTheMapAndAsDeepAsItIs)
{
    StartAt(glm::vec3(0.0F));
    const glm::vec2 c = cam.CamNormalisedPos();
    const CamController::NormalisedRect rect = cam.StationViewRect();
    const glm::vec2 view = cam.CamViewNormalisedSize();
    const glm::vec2 half = view * 0.5F;
    // The rect is measured from the centre of the view. These two checks make sure that it reaches
    // left of the centre and leaves a margin on the right, without which the depths below would
    // mean nothing.
    ASSERT_LT(rect.min.x, 0.0F);
    ASSERT_LT(rect.max.x, half.x);
    // Full speed is a number of view widths per second, so one frame covers that share of the
    // width times the frame time.
    const float fullSpeed = CamController::edgeScrollViews * view.x * kFrame;
    struct Case {
        float depth; // into the right margin: 0 at the rect's edge, 1 at the screen's
        bool isFromMap; // brought out over the map first
        float perFrame; // how far the target moves in a frame, in full speeds
    };
    const Case cases[] = {
        {0.5F, false, 0.0F}, // fresh from the build panel: held still
        {0.25F, true, 0.25F}, {0.5F, true, 0.5F}, {1.0F, true, 1.0F},
        {3.0F, true, 1.0F}, // off the screen: never faster
    };
    for (const Case& test : cases) {
        // Setting up again at the origin puts the view back where c, rect and view were measured,
        // so they hold for each case.
        StartAt(glm::vec3(0.0F));
        cam.StationDragStart();
        if (test.isFromMap) {
            cam.StationDragging(cam.FromNormalised(c));
        }
        // Depth is spread evenly over the margin. With the rect ending at 0.3 and the screen at
        // 0.5, a depth of 0.5 gives 0.4 and a depth of 3 gives 0.9, well off the screen.
        const float x = rect.max.x + test.depth * (half.x - rect.max.x);
        cam.StationDragging(cam.FromNormalised(c + glm::vec2(x, 0.0F)));
        // Read after the drag call, so the difference holds just what the following frame adds.
        const glm::vec3 before = cam.TargetPos();
        Frames(1);
        const glm::vec2 moved = cam.Normalised(cam.TargetPos()) - cam.Normalised(before);
        EXPECT_NEAR(moved.x, test.perFrame * fullSpeed, 0.02F * fullSpeed) << test.depth;
        EXPECT_NEAR(moved.y, 0.0F, 1e-4F) << test.depth;
        cam.StationDragEnd(cam.FromNormalised(c));
    }
}

TEST_F(CamControllerTest, OneWheelNotchZoomsTheSameAtAnyFrameRateAboutTheCursor)
{
    const glm::vec2 cursor = Centre() + glm::vec2(200.0F, -100.0F);
    std::optional<float> firstStep;
    for (const float frame : {1.0F / 30.0F, 1.0F / 60.0F, 1.0F / 144.0F}) {
        StartAt(glm::vec3(0.0F));
        // 300 frames at the usual rate let the view settle at its widest, so the wheel starts from
        // the same size at each frame rate.
        input.PinchEvent.Raise(-6000.0F); // out to the widest view first
        Frames(300);
        const float before = cam.TargetCamSize();
        // The ground point below the cursor is noted before the notch and must still be there once
        // the zoom has settled.
        const glm::vec3 under = *cam.Camera().ScreenOnXZPlane(cursor);
        input.WheelEvent.Raise(1.0F, cursor);
        // The loop covers about three seconds at any rate, roughly 90, 180 or 432 frames, so the
        // easing has equal time to finish.
        for (int i = 0; i < static_cast<int>(3.0F / frame); ++i) {
            context.Loop().Frame(frame);
            cam.Update();
        }
        // A notch multiplies the size, so the result is compared as a ratio and not as a
        // difference.
        const float step = cam.TargetCamSize() / before;
        EXPECT_NEAR(step, CamController::zoomPerNotch, 1e-4F) << frame;
        EXPECT_LT(glm::distance(*cam.Camera().ScreenOnXZPlane(cursor), under), 0.01F) << frame;
        EXPECT_NEAR(cam.OrthographicSize(), cam.TargetCamSize(), 1e-3F) << frame;
        firstStep = firstStep.value_or(step);
        EXPECT_FLOAT_EQ(step, *firstStep);
    }
    // Forty more notches in would shrink the view far below the minimum, so the target has to stop
    // there.
    for (int i = 0; i < 40; ++i) {
        input.WheelEvent.Raise(1.0F, cursor);
    }
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), cam.MinCamSize());
}

TEST_F(CamControllerTest, AHeldKeyAndTheRightButtonPan)
{
    StartAt(glm::vec3(0.0F));
    const glm::vec3 start = cam.TargetPos();
    // A held key is a call in each frame with a direction and the frame time. Thirty of them are
    // half a second.
    for (int i = 0; i < 30; ++i) {
        cam.KeyPan({1.0F, 0.0F}, kFrame);
        Frames(1);
    }
    const glm::vec3 right = cam.TargetPos() - start;
    EXPECT_GT(glm::length(right), 0.1F);
    // The camera trails its target, so a target moved to the right shows up right of the screen's
    // centre.
    EXPECT_GT(cam.Camera().WorldToScreenPoint(cam.TargetPos()).x, Centre().x) << "the view moves right";

    const glm::vec3 before = cam.TargetPos();
    // The pan goes through the input handler this time: a frame that begins it, one that moves it
    // 40 pixels, and one without a pan, which ends the drag.
    platform::TouchFrame frame;
    frame.pan = platform::PanDrag{Centre(), true};
    input.ProcessFrame(frame);
    frame.pan = platform::PanDrag{Centre() + glm::vec2(40.0F, 0.0F), false};
    input.ProcessFrame(frame);
    input.ProcessFrame(platform::TouchFrame{});
    EXPECT_FALSE(cam.IsDraggingCam());
    EXPECT_GT(glm::length(cam.TargetPos() - before), 0.1F);
    // A negative dot product means that the two moves point in opposite directions.
    EXPECT_LT(glm::dot(cam.TargetPos() - before, right), 0.0F) << "dragging the map right moves the view left";
}

TEST_F(CamControllerTest, ANewWindowShapeMeasuresTheViewAsAFreshStartThere)
{
    // Measures a new controller that either starts with the given screen or starts at 1280 x 720
    // and is then resized to it. A new one is needed per measurement because a later set-up keeps
    // the sizes it found first.
    const auto measures = [this](glm::vec2 screen, bool isResized) {
        CamController fresh{context};
        fresh.Camera().screenSize = isResized ? glm::vec2(1280.0F, 720.0F) : screen;
        fresh.Init(input);
        fresh.SetupCam(glm::vec3(0.0F));
        if (isResized) {
            fresh.SetScreenSize(screen);
        }
        return std::tuple{fresh.MaxCamSize(), fresh.CamMaxNormal(), fresh.StationViewMargin().y,
            fresh.StationViewRect().min, fresh.StationViewRect().max};
    };
    for (const glm::vec2 screen :
        {glm::vec2(800.0F, 600.0F), glm::vec2(720.0F, 1280.0F), glm::vec2(2560.0F, 1440.0F)}) {
        const auto [maxSize, maxNormal, top, low, high] = measures(screen, false);
        const auto [resizedMax, resizedNormal, resizedTop, resizedLow, resizedHigh] = measures(screen, true);
        EXPECT_FLOAT_EQ(resizedMax, maxSize) << screen.x;
        EXPECT_FLOAT_EQ(resizedNormal, maxNormal) << screen.x;
        EXPECT_FLOAT_EQ(resizedTop, top) << screen.x;
        EXPECT_NEAR(glm::distance(resizedLow, low), 0.0F, 1e-5F) << screen.x;
        EXPECT_NEAR(glm::distance(resizedHigh, high), 0.0F, 1e-5F) << screen.x;
    }
}

TEST_F(CamControllerTest, PickingUpAStationInViewOnlyZoomsIn)
{
    StartAt({1.0F, 0.0F, -1.0F});
    // 120 pixels at 1/60 s widen the target by 2, so there is something to zoom back from.
    input.PinchEvent.Raise(-120.0F);
    ASSERT_GT(cam.TargetCamSize(), cam.MinCamSize());
    const glm::vec3 before = cam.TargetPos();
    // The station is just off the centre and well within the view, so the camera has no need to
    // move to show it.
    cam.OldStationClick(cam.FromNormalised(cam.CamNormalisedPos() + glm::vec2(0.05F, 0.05F)));
    EXPECT_EQ(cam.TargetPos(), before);
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), cam.MinCamSize());
    EXPECT_FALSE(cam.IsZoomAllowed());
}

TEST_F(CamControllerTest, GameOverPullsBackToTheWholeMapThenLetsThePlayerBrowse)
{
    StartAt({3.0F, 0.0F, 2.0F});
    cam.ShowGameover();
    EXPECT_FALSE(cam.IsInteractable());
    // 1.25 s is half of the pull-back: the camera is still away from the origin and locked. The 76
    // frames after it bring the total just past 2.5 s.
    Frames(75);
    EXPECT_GT(glm::length(cam.HolderPosition()), 0.1F);
    EXPECT_FALSE(cam.IsInteractable());
    Frames(76);
    EXPECT_TRUE(cam.IsInteractable());
    EXPECT_TRUE(cam.IsZoomAllowed());
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), cam.MaxCamSize());
    EXPECT_NEAR(glm::length(cam.HolderPosition()), 0.0F, 1e-5F);
    // At the widest size the view spans the whole normalised frame.
    Frames(1);
    const glm::vec2 view = cam.CamViewNormalisedSize();
    // The normalised frame runs from -1 to 1, so 2 is its full length. The larger side is taken
    // because the other can be shorter on a screen that is not square.
    EXPECT_NEAR(std::max(view.x, view.y), 2.0F, 1e-3F);
}

TEST(CamController, TheGameOverPullBackSeesOnlyLandAtAnyAspect)
{
    const drovenne::Ground land;
    // The land is taken to reach equally far on both sides of zero, so its corner gives the limit
    // for both x and z.
    const float edge = -land.Origin().x;
    const platform::Plane ground{{0.0F, 1.0F, 0.0F}, land.Origin().y};
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(800, 600),
             glm::vec2(2560, 1080), glm::vec2(1000, 1000), glm::vec2(886, 1920)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        RuntimeData::Reset();
        drovenne::GameContext context;
        platform::ColliderWorld colliders;
        drovenne::InputHandler input{context.Clock(), colliders};
        CamController cam{context};
        // The screen size is set before the controller is initialised, which the shared fixture
        // would not allow. Hence the local set-up.
        cam.Camera().screenSize = screen;
        context.Loop().Frame(kFrame);
        input.SetMainCam(&cam.Camera());
        cam.Init(input);
        cam.SetupCam({3.0F, 0.0F, -2.0F});
        const auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                context.Loop().Frame(kFrame);
                cam.Update();
            }
        };
        frames(125);
        cam.ShowGameover();
        // Every frame of the pull-back and the browsing after it, zoomed out all the way.
        for (int frame = 0; frame < 200; ++frame) {
            frames(1);
            // By frame 160 the 2.5 s pull-back is over and zooming is allowed again, so this huge
            // pinch tests the size limit while the player browses.
            if (frame == 160) {
                cam.Pinch(-1e6F);
            }
            // The view covers a four-sided patch of flat ground. If its four corners are on the
            // square of land, so is everything between them.
            for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
                const platform::Ray ray = cam.Camera().ViewportPointToRay(corner);
                const std::optional<float> distance = ground.Raycast(ray);
                ASSERT_TRUE(distance.has_value());
                const glm::vec3 seen = ray.PointAt(*distance);
                ASSERT_LE(std::max(std::abs(seen.x), std::abs(seen.z)), edge + 1e-3F) << "frame " << frame;
            }
        }
        EXPECT_FLOAT_EQ(cam.OrthographicSize(), cam.MaxCamSize());
    }
    RuntimeData::Reset();
}

TEST_F(CamControllerTest, ALaterSetUpReusesTheMeasuresAndStopsTheRunningMoves)
{
    StartAt(glm::vec3(0.0F));
    const float maxNormal = cam.CamMaxNormal();
    const float maxSize = cam.MaxCamSize();
    cam.ShowGameover();
    // Half a second into the pull-back, both the glide to the origin and the zoom out are still
    // running when the next set-up comes.
    Frames(30);
    cam.SetupCam({-2.0F, 0.0F, 0.0F});
    EXPECT_FLOAT_EQ(cam.CamMaxNormal(), maxNormal);
    EXPECT_FLOAT_EQ(cam.MaxCamSize(), maxSize);
    EXPECT_EQ(cam.HolderPosition(), glm::vec3(-2.0F, 0.0F, 0.0F));
    // Long enough for the new opening zoom. A glide left running would have drawn the camera from
    // -2 toward 0 by now.
    Frames(125);
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), cam.MinCamSize());
    EXPECT_NEAR(cam.HolderPosition().x, -2.0F, 1e-4F) << "the game-over glide is gone";
}

TEST_F(CamControllerTest, GlideToAPointEndsExactlyThere)
{
    StartAt(glm::vec3(0.0F));
    cam.SetInteractable(false);
    cam.SetTargetPosAnim({1.5F, 0.0F, -0.5F}, 1.0F);
    // Halfway through the one-second glide the camera must be clearly between the two ends.
    Frames(30);
    EXPECT_GT(cam.HolderPosition().x, 0.1F);
    EXPECT_LT(cam.HolderPosition().x, 1.4F);
    Frames(31);
    // Exact equality is meant: the glide has to finish on the point itself and not merely come
    // close.
    EXPECT_EQ(cam.HolderPosition(), glm::vec3(1.5F, 0.0F, -0.5F));
    EXPECT_EQ(cam.CamNormalisedPos(), cam.Normalised(cam.TargetPos()));
}

} // namespace
