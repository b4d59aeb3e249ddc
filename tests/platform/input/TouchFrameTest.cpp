/*
 * Checks how raw finger events turn into one list of touches per frame. Press, Move, Release and
 * Cancel go into a TouchFrameBuilder, and each TakeFrame gives a finger at most one phase, holding
 * later ones back for the frames that follow. ScriptedTouchSource lays such events out over frames
 * in advance and plays them through the same call.
 */
#include "platform/input/ScriptedTouchSource.h"
#include "platform/input/TouchFrameBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::TouchFrame;
using platform::TouchFrameBuilder;
using platform::TouchPhase;

// Keeps the order of the touches, so comparing phases also checks which finger comes first.
std::vector<TouchPhase> Phases(const TouchFrame& frame)
{
    std::vector<TouchPhase> phases;
    for (const auto& touch : frame.touches) {
        phases.push_back(touch.phase);
    }
    return phases;
}

using PhaseList = std::vector<TouchPhase>;

TEST(TouchFrameBuilder, EventsBunchedIntoOneFrameComeOutOnePhaseAFrame)
{
    TouchFrameBuilder builder;
    builder.Press(0, {10.0F, 10.0F});
    builder.Move(0, {80.0F, 10.0F});
    builder.Release(0, {90.0F, 10.0F});

    TouchFrame frame = builder.TakeFrame();
    EXPECT_EQ(Phases(frame), PhaseList{TouchPhase::Began});
    EXPECT_EQ(frame.touches[0].position, glm::vec2(10.0F, 10.0F));

    // The swipe is seen as a move before the release, so it is no tap.
    frame = builder.TakeFrame();
    EXPECT_EQ(Phases(frame), PhaseList{TouchPhase::Moved});
    // The move to 80 and the lift at 90 are merged: the finger is shown at 90 already, having
    // travelled 90 - 10 = 80.
    EXPECT_EQ(frame.touches[0].position, glm::vec2(90.0F, 10.0F));
    EXPECT_EQ(frame.touches[0].deltaPosition, glm::vec2(80.0F, 0.0F));

    frame = builder.TakeFrame();
    EXPECT_EQ(Phases(frame), PhaseList{TouchPhase::Ended});
    EXPECT_TRUE(builder.TakeFrame().touches.empty());
    // The empty frame was never assigned, so this still reads the one with the Ended touch.
    EXPECT_EQ(frame.pointerPosition, glm::vec2(90.0F, 10.0F)) << "the pointer stays where it lifted";
}

TEST(TouchFrameBuilder, FingersKeepTheirOrderAndIdleFingersAreStationary)
{
    TouchFrameBuilder builder;
    builder.Press(7, {0.0F, 0.0F});
    // Uses up the Began of finger 7, so that its next move can come out as Moved.
    builder.TakeFrame();
    builder.Press(3, {5.0F, 5.0F});
    builder.Move(7, {1.0F, 0.0F});
    TouchFrame frame = builder.TakeFrame();
    ASSERT_EQ(frame.touches.size(), 2U);
    // Finger 7 is first because it went down first, not because of its number.
    EXPECT_EQ(frame.touches[0].fingerId, 7);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frame.touches[1].phase, TouchPhase::Began);

    builder.Cancel(7);
    builder.Press(3, {50.0F, 50.0F}); // already down: ignored
    frame = builder.TakeFrame();
    EXPECT_EQ(Phases(frame), (PhaseList{TouchPhase::Cancelled, TouchPhase::Stationary}));
    EXPECT_EQ(frame.touches[1].position, glm::vec2(5.0F, 5.0F));
    // A cancelled finger is reported for one frame and then dropped, which leaves only finger 3.
    EXPECT_EQ(builder.TakeFrame().touches.size(), 1U);
}

TEST(TouchFrameBuilder, MovesOfFingersNotDownAreIgnoredAndPinchIsTakenOnce)
{
    TouchFrameBuilder builder;
    builder.Move(0, {3.0F, 3.0F});
    builder.Release(1, {3.0F, 3.0F});
    builder.AddPinch(20.0F);
    builder.AddPinch(-5.0F);
    TouchFrame frame = builder.TakeFrame();
    EXPECT_TRUE(frame.touches.empty());
    // Pinches add up within a frame, 20 - 5 = 15, and taking the frame sets the sum back to zero.
    EXPECT_FLOAT_EQ(frame.pinch, 15.0F);
    EXPECT_FLOAT_EQ(builder.TakeFrame().pinch, 0.0F);
}

TEST(ScriptedTouchSource, PlaysOneScriptedFrameAtATime)
{
    platform::ScriptedTouchSource script;
    // EndFrame(3) closes the frame with the press and adds two without events, so the release
    // falls on the fourth.
    script.Press(0, {1.0F, 1.0F}).EndFrame(3).Release(0, {1.0F, 1.0F});
    EXPECT_EQ(Phases(script.TakeFrame()), PhaseList{TouchPhase::Began});
    EXPECT_EQ(Phases(script.TakeFrame()), PhaseList{TouchPhase::Stationary});
    EXPECT_EQ(Phases(script.TakeFrame()), PhaseList{TouchPhase::Stationary});
    EXPECT_FALSE(script.IsFinished());
    EXPECT_EQ(Phases(script.TakeFrame()), PhaseList{TouchPhase::Ended});
    // The script counts as finished once its last frame is taken; taking more gives empty frames.
    EXPECT_TRUE(script.IsFinished());
    EXPECT_TRUE(script.TakeFrame().touches.empty());
}

} // namespace
