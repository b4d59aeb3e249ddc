#include "input/CamController.h"
#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "input/InputHandler.h"
#include "platform/scene/ColliderWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using drovenne::CamController;
using drovenne::RuntimeData;

constexpr float kFrame = 1.0f / 60.0f;

class CamControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RuntimeData::Reset();
        context.Loop().Frame(kFrame);
        input.SetMainCam(&cam.Camera());
        cam.Init(input);
    }
    void TearDown() override { RuntimeData::Reset(); }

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
        Frames(125);
    }

    glm::vec2 Centre() const { return cam.Camera().screenSize * 0.5f; }

    drovenne::GameContext context;
    platform::ColliderWorld colliders;
    drovenne::InputHandler input{context.Clock(), colliders};
    CamController cam{context};
};

TEST_F(CamControllerTest, SetUpZoomsInFromTheWholeMapThenUnlocks)
{
    cam.SetupCam({2.0f, 0.0f, 1.0f});
    EXPECT_TRUE(cam.IsGotCamStats());
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), cam.MaxCamSize());
    EXPECT_GT(cam.MaxCamSize(), cam.MinCamSize());
    EXPECT_EQ(cam.HolderPosition(), glm::vec3(2.0f, 0.0f, 1.0f));
    EXPECT_FALSE(cam.IsInteractable());

    Frames(60);
    EXPECT_NEAR(cam.OrthographicSize(), (cam.MaxCamSize() + cam.MinCamSize()) / 2.0f, 0.05f);
    EXPECT_FALSE(cam.IsZoomAllowed());
    Frames(61);
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), cam.MinCamSize());
    EXPECT_FLOAT_EQ(cam.CamOrthographicSize(), cam.MinCamSize());
    EXPECT_TRUE(cam.IsInteractable());
    EXPECT_TRUE(cam.IsZoomAllowed());
}

TEST_F(CamControllerTest, TheTutorialKeepsTheCameraLockedAfterTheOpeningZoom)
{
    context.SetIsTutorial(true);
    StartAt(glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), cam.MinCamSize());
    EXPECT_FALSE(cam.IsInteractable());
    EXPECT_FALSE(cam.IsZoomAllowed());
}

TEST_F(CamControllerTest, PinchZoomStopsAtTheLimitsAndOnlyWhenAllowed)
{
    StartAt(glm::vec3(0.0f));
    const float min = cam.MinCamSize();
    const float max = cam.MaxCamSize();
    // The size changes by the smoothed frame time times the pinch pixels.
    for (const auto& [diff, expected] : {std::pair{-60.0f, min + 1.0f}, std::pair{600.0f, min},
             std::pair{-6000.0f, max}, std::pair{60.0f, max - 1.0f}}) {
        input.PinchEvent.Raise(diff);
        EXPECT_NEAR(cam.TargetCamSize(), expected, 1e-4f) << diff;
    }

    cam.StationDragStart();
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), min);
    input.PinchEvent.Raise(-600.0f);
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), min) << "no zoom while a station is dragged";
}

TEST_F(CamControllerTest, PanningPastTheMapEdgeKeepsTheViewAtTheEdgeAndTheTargetDriftsBack)
{
    StartAt(glm::vec3(0.0f));
    const glm::vec2 start = Centre();
    cam.InputDefaultDown(start);
    EXPECT_TRUE(cam.IsDraggingCam());
    // The finger pulls down, so the camera heads up the screen: normalised +y.
    float edge = 0.0f;
    for (int i = 1; i <= 150; ++i) {
        input.InputDefaultEvent.Raise(start - glm::vec2(0.0f, 15.0f * static_cast<float>(i)));
        Frames(1);
        edge = 1.0f - cam.CamViewNormalisedSize().y * 0.5f;
        ASSERT_LE(cam.Normalised(cam.HolderPosition()).y, edge + 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(cam.CamNormalisedPos().y, edge, 1e-5f);
    EXPECT_NEAR(cam.Normalised(cam.HolderPosition()).y, edge, 1e-3f);
    const float outward = cam.Normalised(cam.TargetPos()).y;
    EXPECT_GT(outward, edge + 0.05f);

    input.InputDefaultUpEvent.Raise(start);
    EXPECT_FALSE(cam.IsDraggingCam());
    Frames(180);
    EXPECT_NEAR(cam.Normalised(cam.TargetPos()).y, edge, 1e-3f);
    EXPECT_NEAR(cam.Normalised(cam.HolderPosition()).y, edge, 1e-3f);
}

TEST_F(CamControllerTest, ADraggedStationPushesTheCameraByItsOvershoot)
{
    StartAt(glm::vec3(0.0f));
    const glm::vec2 c = cam.CamNormalisedPos();
    const CamController::NormalisedRect rect = cam.StationViewRect();
    ASSERT_LT(rect.min.x, 0.0f);
    ASSERT_GT(rect.max.x, 0.0f);
    struct Case {
        glm::vec2 offset; // from the view centre, normalised
        glm::vec2 shift;
    };
    const Case cases[] = {
        {{rect.max.x + 0.05f, 0.0f}, {0.05f, 0.0f}}, // into the right margin
        {{rect.min.x - 0.03f, 0.0f}, {-0.03f, 0.0f}},
        {{0.0f, rect.max.y + 0.02f}, {0.0f, 0.02f}}, // under the upper HUD
        {{rect.min.x - 0.01f, rect.min.y - 0.04f}, {-0.01f, -0.04f}},
    };
    for (const Case& test : cases) {
        cam.StationDragStart();
        cam.StationDragging(cam.FromNormalised(c + test.offset));
        const glm::vec2 moved = cam.Normalised(cam.TargetPos()) - c;
        EXPECT_NEAR(moved.x, test.shift.x, 1e-4f);
        EXPECT_NEAR(moved.y, test.shift.y, 1e-4f);
    }
}

TEST_F(CamControllerTest, PickingUpAStationInViewOnlyZoomsIn)
{
    StartAt({1.0f, 0.0f, -1.0f});
    input.PinchEvent.Raise(-120.0f);
    ASSERT_GT(cam.TargetCamSize(), cam.MinCamSize());
    const glm::vec3 before = cam.TargetPos();
    cam.OldStationClick(cam.FromNormalised(cam.CamNormalisedPos() + glm::vec2(0.05f, 0.05f)));
    EXPECT_EQ(cam.TargetPos(), before);
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), cam.MinCamSize());
    EXPECT_FALSE(cam.IsZoomAllowed());
}

TEST_F(CamControllerTest, GameOverPullsBackToTheWholeMapThenLetsThePlayerBrowse)
{
    StartAt({3.0f, 0.0f, 2.0f});
    cam.ShowGameover();
    EXPECT_FALSE(cam.IsInteractable());
    Frames(75);
    EXPECT_GT(glm::length(cam.HolderPosition()), 0.1f);
    EXPECT_FALSE(cam.IsInteractable());
    Frames(76);
    EXPECT_TRUE(cam.IsInteractable());
    EXPECT_TRUE(cam.IsZoomAllowed());
    EXPECT_FLOAT_EQ(cam.TargetCamSize(), cam.MaxCamSize());
    EXPECT_NEAR(glm::length(cam.HolderPosition()), 0.0f, 1e-5f);
    // At the widest size the view spans the whole normalised frame.
    Frames(1);
    const glm::vec2 view = cam.CamViewNormalisedSize();
    EXPECT_NEAR(std::max(view.x, view.y), 2.0f, 1e-3f);
}

TEST_F(CamControllerTest, ALaterSetUpReusesTheMeasuresAndStopsTheRunningMoves)
{
    StartAt(glm::vec3(0.0f));
    const float maxNormal = cam.CamMaxNormal();
    const float maxSize = cam.MaxCamSize();
    cam.ShowGameover();
    Frames(30);
    cam.SetupCam({-2.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(cam.CamMaxNormal(), maxNormal);
    EXPECT_FLOAT_EQ(cam.MaxCamSize(), maxSize);
    EXPECT_EQ(cam.HolderPosition(), glm::vec3(-2.0f, 0.0f, 0.0f));
    Frames(125);
    EXPECT_FLOAT_EQ(cam.OrthographicSize(), cam.MinCamSize());
    EXPECT_NEAR(cam.HolderPosition().x, -2.0f, 1e-4f) << "the game-over glide is gone";
}

TEST_F(CamControllerTest, GlideToAPointEndsExactlyThere)
{
    StartAt(glm::vec3(0.0f));
    cam.SetInteractable(false);
    cam.SetTargetPosAnim({1.5f, 0.0f, -0.5f}, 1.0f);
    Frames(30);
    EXPECT_GT(cam.HolderPosition().x, 0.1f);
    EXPECT_LT(cam.HolderPosition().x, 1.4f);
    Frames(31);
    EXPECT_EQ(cam.HolderPosition(), glm::vec3(1.5f, 0.0f, -0.5f));
    EXPECT_EQ(cam.CamNormalisedPos(), cam.Normalised(cam.TargetPos()));
}

} // namespace
