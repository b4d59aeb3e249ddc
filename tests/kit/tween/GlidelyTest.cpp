/*
 * Drives tweens by hand-fed frames and checks the values they write to scene objects, sprites,
 * interface elements and audio sources. A Glide request registers a tween with a Glidely manager,
 * which advances it whenever its FrameLoop runs a frame, so nothing moves until the test calls
 * Frame. Time is therefore exact and repeatable: frame counts and steps decide where on its curve
 * a tween stands. The tests also cover the life of a tween, from delay through completion or abort
 * to its removal and callback.
 */
#include "kit/tween/Glidely.h"
#include "kit/tween/GlideRequests.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace pebblekit;

constexpr float kFrame = 1.0F / 60.0F;

// Gives each test its own loop, manager and callback counter, so no tween or clock time carries
// over from one test to the next.
class GlidelyTest : public testing::Test {
protected:
    // At the default step 30 frames are half a second; a larger dt reaches a point in time in
    // fewer, coarser steps.
    void Frames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i) {
            loop.Frame(dt);
        }
    }

    // Must stay declared before tweens, which is constructed from it: members are built in this
    // order and destroyed in reverse, so the loop outlives its manager.
    platform::FrameLoop loop;
    Glidely tweens{loop};
    int callbacks = 0;
    TweenCallback countCallback = [this] { ++callbacks; };
};

TEST_F(GlidelyTest, DelayedMoveWaitsThenEndsExactlyOnTargetWithOneCallback)
{
    platform::SceneObject box;
    const glm::vec3 target(1.0F, 2.0F, -3.0F);
    GlideMove(tweens, box, target, 0.5F, EaseType::EaseInOut, 0.5F, countCallback);

    Frames(29); // up to 0.483 s
    EXPECT_EQ(box.localPosition, glm::vec3(0.0F));
    Frames(16); // 0.75 s: half-way along the curve
    EXPECT_NEAR(box.localPosition.y, 1.0F, 0.01F);
    EXPECT_EQ(callbacks, 0);
    Frames(15); // 1.0 s
    // Compared exactly, not within a tolerance: a finished move has to land on the target itself,
    // without rounding left over from the curve.
    EXPECT_EQ(box.localPosition, target);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(tweens.Count(), 0U);
    // Extra frames after the end show that the callback is not repeated.
    Frames(10);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(GlidelyTest, TheStartValueIsReadAtTheRequestNotWhenTheDelayEnds)
{
    platform::ui::RectTransform panel;
    panel.anchoredPosition = {100.0F, 0.0F};
    GlideRtMove(tweens, panel, {200.0F, 0.0F}, 1.0F, EaseType::Linear, 1.0F);
    // Changed during the delay to tell the two readings apart. After 1.5 s the tween is half-way:
    // from 100 to 200 that is 150, whereas a start read after the delay would give -150.
    panel.anchoredPosition = {-500.0F, 0.0F};
    Frames(3, 0.5F);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.x, 150.0F);
}

TEST_F(GlidelyTest, AbortKeepsTheLastValueAndNeverCallsBack)
{
    platform::ui::RectTransform panel;
    const TweenHandle slide = GlideRtMove(tweens, panel, {100.0F, 0.0F}, 1.0F, EaseType::Linear, 0.0F, countCallback);
    Frames(30);
    const glm::vec2 stoppedAt = panel.anchoredPosition;
    EXPECT_NEAR(stoppedAt.x, 50.0F, 0.01F);

    slide->AbortTween();
    // The aborted tween leaves the manager's count by the end of the next frame, so one frame runs
    // before the count is checked.
    Frames(1);
    EXPECT_EQ(tweens.Count(), 0U);
    Frames(60);
    EXPECT_EQ(panel.anchoredPosition, stoppedAt);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(slide->isTweenComplete);

    slide->AbortTween(); // long gone: nothing to mark
    // A tween requested after the late abort must be unaffected by it, which the count of one
    // confirms a frame later.
    const TweenHandle next = GlideRtMove(tweens, panel, {0.0F, 0.0F}, 1.0F, EaseType::Linear);
    Frames(1);
    EXPECT_EQ(tweens.Count(), 1U);
}

TEST_F(GlidelyTest, BackCurvesOvershootPositionsButNeverColours)
{
    for (const EaseType ease : {EaseType::BackEaseIn, EaseType::BackEaseOut, EaseType::BackEaseInOut}) {
        platform::SceneObject marker;
        platform::ui::Image fill;
        fill.colour = glm::vec4(0.0F);
        GlideMove(tweens, marker, glm::vec3(1.0F), 1.0F, ease);
        GlideColor(tweens, fill, glm::vec4(1.0F), 1.0F, ease);
        // The extremes start at the two ends of the move, so they only change when the marker goes
        // outside 0 to 1.
        float lowest = 0.0F;
        float highest = 0.0F;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            lowest = std::min(lowest, marker.localPosition.x);
            highest = std::max(highest, marker.localPosition.x);
            // Colours are checked on every frame, because an overshoot in the middle of the curve
            // would be gone by the end.
            EXPECT_GE(fill.colour.r, 0.0F);
            EXPECT_LE(fill.colour.r, 1.0F);
        }
        // One side is enough: BackEaseIn dips below the start and BackEaseOut passes the target,
        // each by nearly 0.09 at half time.
        EXPECT_TRUE(lowest < -0.05F || highest > 1.05F) << static_cast<int>(ease);
        EXPECT_EQ(fill.colour, glm::vec4(1.0F));
        EXPECT_EQ(marker.localPosition, glm::vec3(1.0F));
    }
}

TEST_F(GlidelyTest, OfTwoTweensOnOnePropertyTheEarlierOneShows)
{
    platform::SceneObject box;
    GlideMove(tweens, box, {10.0F, 0.0F, 0.0F}, 1.0F, EaseType::Linear);
    GlideMove(tweens, box, {-10.0F, 0.0F, 0.0F}, 1.0F, EaseType::Linear);
    Frames(30);
    // Both tweens start from 0, so at half time the first gives 5 and the second would give -5;
    // the sign tells which one shows.
    EXPECT_NEAR(box.localPosition.x, 5.0F, 0.01F);
}

TEST_F(GlidelyTest, ZeroDurationCompletesOnTheFirstFrameAfterItsDelay)
{
    platform::SceneObject box;
    GlideScale(tweens, box, glm::vec3(3.0F), 0.0F, EaseType::Linear, 0.2F, countCallback);
    Frames(1, 0.1F);
    EXPECT_EQ(box.localScale, glm::vec3(1.0F));
    // The clock goes from 0.1 s to 0.25 s, past the 0.2 s delay. With no duration the scale jumps
    // straight to its target in that frame.
    Frames(1, 0.15F);
    EXPECT_EQ(box.localScale, glm::vec3(3.0F));
    EXPECT_EQ(callbacks, 1);

    GlideScale(tweens, box, glm::vec3(4.0F), 0.0F, EaseType::Linear, 0.0F, countCallback);
    Frames(1);
    EXPECT_EQ(box.localScale, glm::vec3(4.0F));
    EXPECT_EQ(callbacks, 2);
}

TEST_F(GlidelyTest, CompletingTwiceLogsAndChangesNothing)
{
    platform::LogCapture log;
    platform::SceneObject box;
    const TweenHandle move = GlideMove(tweens, box, glm::vec3(1.0F), 0.1F, EaseType::Linear, 0.0F, countCallback);
    Frames(10);
    // Moved off the target after the tween has ended, so that a second completion writing the
    // target again would be noticed.
    box.localPosition = glm::vec3(7.0F);

    move->OnTweenComplete();
    EXPECT_EQ(log.Count("BaseTween - OnComplete called on Completed tween"), 1U);
    EXPECT_EQ(box.localPosition, glm::vec3(7.0F));
    EXPECT_EQ(callbacks, 1);
    move->AbortTween();
    // Still one line in total: aborting a finished tween is silent, unlike completing it again.
    EXPECT_EQ(log.Lines().size(), 1U);
}

TEST_F(GlidelyTest, TweensRequestedByACallbackFirstRunNextFrame)
{
    platform::SceneObject first;
    platform::SceneObject second;
    GlideMove(tweens, first, glm::vec3(1.0F), 0.0F, EaseType::Linear, 0.0F,
        [&] { GlideMove(tweens, second, glm::vec3(2.0F), 0.0F, EaseType::Linear, 0.0F, countCallback); });
    // The first tween ends in this frame and its callback requests the second. That one is counted
    // at once but has not written anything yet, even though its duration and delay are both zero.
    Frames(1);
    EXPECT_EQ(first.localPosition, glm::vec3(1.0F));
    EXPECT_EQ(second.localPosition, glm::vec3(0.0F));
    EXPECT_EQ(tweens.Count(), 1U);
    Frames(1);
    EXPECT_EQ(second.localPosition, glm::vec3(2.0F));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(GlidelyTest, InterfaceScaleFlattensTheThirdComponent)
{
    platform::ui::RectTransform button;
    // The third component starts at 1 so that its drop to 0 is visible; the request takes only two
    // components, and the flattening shows from the first frame, not gradually.
    button.localScale = {1.0F, 1.0F, 1.0F};
    GlideRtScale(tweens, button, {1.2F, 0.8F}, 0.5F, EaseType::BackEaseOut);
    Frames(1);
    EXPECT_EQ(button.localScale.z, 0.0F);
    Frames(30);
    EXPECT_EQ(button.localScale, glm::vec3(1.2F, 0.8F, 0.0F));
}

TEST_F(GlidelyTest, InterfaceMoveSizeAndRotationReachTheirTargets)
{
    platform::ui::RectTransform card;
    const glm::quat quarterTurn = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0F, 0.0F, 1.0F));
    GlideRtSize(tweens, card, {300.0F, 40.0F}, 1.0F, EaseType::EaseOut);
    GlideRtRotate(tweens, card, quarterTurn, 1.0F, EaseType::Linear);
    Frames(30);
    // Component-wise blending of identity and a quarter turn, normalised, is the eighth turn.
    EXPECT_NEAR(glm::angle(card.localRotation), glm::quarter_pi<float>(), 1e-3F);
    EXPECT_NEAR(glm::length(card.localRotation), 1.0F, 1e-6F);
    Frames(30);
    EXPECT_EQ(card.sizeDelta, glm::vec2(300.0F, 40.0F));
    // The dot product of two unit quaternions is 1 when they describe the same rotation, so this
    // compares the whole turn in one number.
    EXPECT_NEAR(glm::dot(card.localRotation, quarterTurn), 1.0F, 1e-6F);
}

TEST_F(GlidelyTest, NumbersAndFontSizesRoundHalvesToEven)
{
    platform::ui::Text coins;
    platform::ui::RichText parcels;
    // Two targets are needed to pin the rounding: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves
    // up would show 3 and 4, cutting off would show 2 and 3.
    GlideChangeNumber(tweens, coins, 0, 5, 1.0F, EaseType::Linear);
    GlideChangeNumber(tweens, parcels, 0, 7, 1.0F, EaseType::Linear);
    EXPECT_EQ(coins.text, "0"); // shown at once
    // Set before the font request because a tween takes its start value when it is requested.
    coins.fontSize = 30.0F;
    GlideFontSize(tweens, coins, 35.0F, false, 1.0F, EaseType::Linear);

    Frames(1, 0.5F);
    EXPECT_EQ(coins.text, "2"); // 2.5
    EXPECT_EQ(parcels.text, "4"); // 3.5
    EXPECT_EQ(coins.fontSize, 32.0F); // 32.5
    Frames(1, 0.5F);
    EXPECT_EQ(coins.text, "5");
    EXPECT_EQ(parcels.text, "7");
    EXPECT_EQ(coins.fontSize, 35.0F);
}

TEST_F(GlidelyTest, ClampedKindsStopAtTheirEndsOnBackCurves)
{
    platform::ui::Text counter;
    platform::AudioSource ambience;
    ambience.SetVolume(0.5F);
    counter.isAutoSizing = true;
    counter.fontSizeMax = 40.0F;
    const float fontSize = counter.fontSize;
    // Unclamped, these curves would leave the range at half time: the number would reach about
    // 109, the volume about 0.54 and the maximum font size about 61.8.
    GlideChangeNumber(tweens, counter, 0, 100, 1.0F, EaseType::BackEaseOut);
    GlideVolume(tweens, ambience, 0.0F, 1.0F, EaseType::BackEaseIn);
    GlideFontSize(tweens, counter, 60.0F, true, 1.0F, EaseType::BackEaseOut);
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        EXPECT_LE(std::stoi(counter.text), 100);
        EXPECT_LE(ambience.Volume(), 0.5F);
        EXPECT_LE(counter.fontSizeMax, 60.0F);
    }
    EXPECT_EQ(counter.text, "100");
    // Exact ends are required here too, so clamping must not stop a tween short of its target.
    EXPECT_EQ(ambience.Volume(), 0.0F);
    EXPECT_EQ(counter.fontSizeMax, 60.0F);
    EXPECT_EQ(counter.fontSize, fontSize); // auto-sizing: the maximum moves instead
}

TEST_F(GlidelyTest, AlphaFadesKeepTheColourOfTheRequest)
{
    platform::Sprite icon;
    icon.colour = {0.2F, 0.4F, 0.6F, 1.0F};
    platform::ui::RichText label;
    label.colour = {1.0F, 0.0F, 0.0F, 0.0F};
    GlideColorAlpha(tweens, icon, 0.0F, 0.5F, EaseType::EaseIn);
    GlideColorAlpha(tweens, label, 1.0F, 0.5F, EaseType::EaseOut);
    GlideSize(tweens, icon, {2.0F, 3.0F}, 0.5F, EaseType::Linear);
    icon.colour.r = 0.9F; // overwritten by the fade from its own start
    // Thirty frames are the full 0.5 s. The icon's red is back at 0.2, because the fade writes the
    // whole colour it took at the request and changes only the alpha.
    Frames(30);
    EXPECT_EQ(icon.colour, glm::vec4(0.2F, 0.4F, 0.6F, 0.0F));
    EXPECT_EQ(label.colour, glm::vec4(1.0F, 0.0F, 0.0F, 1.0F));
    EXPECT_EQ(icon.size, glm::vec2(2.0F, 3.0F));
}

TEST(GlidelyLoops, EachManagerRunsOnItsOwnLoopsClock)
{
    platform::FrameLoop first;
    platform::FrameLoop second;
    Glidely firstTweens(first);
    Glidely secondTweens(second);
    platform::ui::Image a;
    platform::ui::Image b;
    GlideColor(firstTweens, a, glm::vec4(0.0F), 0.5F, EaseType::Linear);
    // Half of the 0.5 s duration on the first loop only; the second loop's clock still stands at
    // its start.
    first.Frame(0.25F);
    // A tween started later on another loop starts from that loop's clock.
    GlideColor(secondTweens, b, glm::vec4(0.0F), 0.5F, EaseType::Linear);
    second.Frame(0.25F);
    EXPECT_FLOAT_EQ(a.colour.g, 0.5F);
    EXPECT_FLOAT_EQ(b.colour.g, 0.5F);
    // Only the first loop moves on, so a finishes and leaves its manager while b stays half-way
    // and is still counted.
    first.Frame(0.25F);
    EXPECT_EQ(a.colour, glm::vec4(0.0F));
    EXPECT_EQ(firstTweens.Count(), 0U);
    EXPECT_FLOAT_EQ(b.colour.g, 0.5F);
    EXPECT_EQ(secondTweens.Count(), 1U);
}

} // namespace
