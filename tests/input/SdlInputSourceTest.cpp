/*
 * Builds SDL events by hand and checks how the input source turns them into touches, pans and
 * wheel notches, without a window or a device. Events handled between two calls of TakeFrame are
 * gathered into one frame. Taking a frame also moves the state on, so a touch that has ended is
 * seen once and then gone. Handle returns whether the event was used.
 */
#include "platform/render/gl/SdlInputSource.h"

#include <gtest/gtest.h>

namespace {

using platform::SdlInputSource;
using platform::TouchPhase;

// The event is zeroed first, so fields not set here hold zero. The defaults describe the left
// button of an ordinary mouse, and which is changed to imitate a mouse event that SDL made from a
// touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_TouchID touchId, SDL_FingerID fingerId, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touchId;
    event.tfinger.fingerId = fingerId;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Wheel(float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    // Only the precise value is filled in, as it can hold part of a notch. The whole-number field
    // stays at zero.
    event.wheel.preciseY = notches;
    event.wheel.direction = direction;
    return event;
}

class SdlInputSourceTest : public ::testing::Test {
protected:
    // A HiDPI window: 640 x 360 window units, 1280 x 720 pixels.
    void SetUp() override { source.SetWindowMetrics({640, 360}, {1280, 720}); }
    SdlInputSource source;
};

TEST_F(SdlInputSourceTest, TheLeftMouseButtonIsFingerZeroInDrawablePixelsFromTheBottom)
{
    EXPECT_TRUE(source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)));
    platform::TouchFrame frame = source.TakeFrame();
    ASSERT_EQ(frame.touches.size(), 1U);
    EXPECT_EQ(frame.touches[0].fingerId, SdlInputSource::mouseFingerId);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);
    // Window units are doubled to pixels and y is turned to count from the bottom: x is 100 * 2 =
    // 200, and y is 720 - 50 * 2 = 620.
    EXPECT_EQ(frame.touches[0].position, glm::vec2(200.0F, 620.0F));
    EXPECT_TRUE(frame.touches[0].isMouse);

    source.Handle(MouseMotion(110, 50));
    frame = source.TakeFrame();
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frame.touches[0].position, glm::vec2(220.0F, 620.0F));

    source.Handle(MouseButton(SDL_MOUSEBUTTONUP, 110, 50));
    // The ended touch stays for this one frame, so the release can be noticed. The next frame is
    // empty.
    EXPECT_EQ(source.TakeFrame().touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(source.TakeFrame().touches.empty());
}

TEST_F(SdlInputSourceTest, TheRightAndMiddleButtonsPanWithoutTouching)
{
    for (const Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
        EXPECT_TRUE(source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, button)));
        platform::TouchFrame frame = source.TakeFrame();
        EXPECT_TRUE(frame.touches.empty());
        ASSERT_TRUE(frame.pan.has_value());
        // The begin mark belongs to the first frame of a pan. Later ones carry just the position,
        // from which the movement is worked out.
        EXPECT_TRUE(frame.pan->isBegun);
        EXPECT_EQ(frame.pan->position, glm::vec2(200.0F, 620.0F));

        source.Handle(MouseMotion(110, 50));
        frame = source.TakeFrame();
        ASSERT_TRUE(frame.pan.has_value());
        EXPECT_FALSE(frame.pan->isBegun);
        EXPECT_EQ(frame.pan->position, glm::vec2(220.0F, 620.0F));

        source.Handle(MouseButton(SDL_MOUSEBUTTONUP, 110, 50, button));
        // The release is handled before the frame is taken, yet the pan is still given once so
        // that its last movement is not lost.
        EXPECT_TRUE(source.TakeFrame().pan.has_value()) << "the last position still pans";
        EXPECT_FALSE(source.TakeFrame().pan.has_value());
    }
}

TEST_F(SdlInputSourceTest, OtherButtonsAndTouchEchoesOfTheMouseAreLeftOut)
{
    EXPECT_FALSE(source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_X1)));
    // SDL can report one touch as a finger and as a mouse, and a mouse as a finger. Both echoes
    // are refused, or a single press would count as two fingers.
    EXPECT_FALSE(source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(source.Handle(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.5F, 0.5F)));
    EXPECT_TRUE(source.TakeFrame().touches.empty());
}

TEST_F(SdlInputSourceTest, ScreenTouchesKeepSmallIdsAndNormalisedPositionsBecomePixels)
{
    source.Handle(Finger(SDL_FINGERDOWN, 5, 9001, 0.25F, 0.75F));
    source.Handle(Finger(SDL_FINGERDOWN, 5, 9002, 0.5F, 0.5F));
    platform::TouchFrame frame = source.TakeFrame();
    ASSERT_EQ(frame.touches.size(), 2U);
    // Finger positions run from 0 to 1 from the top left: x is 0.25 * 1280 = 320, and y is 720 -
    // 0.75 * 720 = 180.
    EXPECT_EQ(frame.touches[0].position, glm::vec2(320.0F, 180.0F));
    EXPECT_FALSE(frame.touches[0].isMouse);
    // The ids that SDL gives are replaced by small ones above the mouse's, so a finger is not
    // mistaken for the mouse button.
    EXPECT_GT(frame.touches[0].fingerId, SdlInputSource::mouseFingerId);
    EXPECT_NE(frame.touches[0].fingerId, frame.touches[1].fingerId);

    source.Handle(Finger(SDL_FINGERUP, 5, 9001, 0.25F, 0.75F));
    source.Handle(Finger(SDL_FINGERMOTION, 5, 4242, 0.1F, 0.1F)); // never went down
    frame = source.TakeFrame();
    ASSERT_EQ(frame.touches.size(), 2U);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Ended);
    // The second finger sent nothing in this frame and stays in the list as stationary. The
    // movement of the unknown finger added no touch.
    EXPECT_EQ(frame.touches[1].phase, TouchPhase::Stationary);
}

TEST_F(SdlInputSourceTest, TheWheelTurnsNotchesInWhenRolledAwayWhicheverWayItIsSet)
{
    source.Handle(Wheel(1.0F));
    EXPECT_FLOAT_EQ(source.TakeFrame().wheelNotches, 1.0F);
    source.Handle(Wheel(-0.5F));
    // A flipped wheel reports the opposite sign, so 1 counts as -1. Together with the -0.5 before
    // it, the frame holds -1.5, and the notch taken earlier is no longer in the sum.
    source.Handle(Wheel(1.0F, SDL_MOUSEWHEEL_FLIPPED));
    const platform::TouchFrame frame = source.TakeFrame();
    EXPECT_FLOAT_EQ(frame.wheelNotches, -1.5F);
    EXPECT_FLOAT_EQ(frame.pinch, 0.0F) << "the wheel is no pinch";
}

TEST_F(SdlInputSourceTest, LosingTheFocusLiftsAHeldButton)
{
    source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    // Takes the frame in which the button went down, so that the next one shows the effect of the
    // lost focus alone.
    source.TakeFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source.Handle(focus);
    // The release may happen over another window and not be reported here, so the loss of focus
    // ends the touch in its place.
    EXPECT_EQ(source.TakeFrame().touches[0].phase, TouchPhase::Ended);
}

} // namespace
