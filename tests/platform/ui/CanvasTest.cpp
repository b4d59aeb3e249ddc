/*
 * Covers the canvas from layout to input: sizing it to the screen, placing nested elements,
 * finding the one under a pointer and passing presses to buttons. Elements join the tree through
 * SetParent, and their placement follows from their own and their ancestors' anchors, pivots,
 * rotations and scales. Canvas coordinates start at the bottom left with y up, while
 * CanvasToPixels counts from the top left. A canvas given no screen size acts as 1920 by 1080. A
 * click needs PointerDown and PointerUp on the same button.
 */
#include "platform/ui/Canvas.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using platform::ui::Button;
using platform::ui::Canvas;
using platform::ui::Image;
using platform::ui::RectTransform;

TEST(Canvas, AlwaysHoldsTheReferenceSizeAndScalesToTheDrawable)
{
    // The canvas is 1080 high and takes its width from the aspect, unless that width would be
    // under 1480; then it is 1480 wide and grows in height. For 800x600, 1080 * 800 / 600 is 1440,
    // too narrow, so the height becomes 1480 * 600 / 800 = 1110.
    const struct {
        glm::ivec2 pixels;
        glm::vec2 size;
        float pixelsPerUnit;
    } cases[] = {
        {{1920, 1080}, {1920, 1080}, 1.0F},
        {{1280, 720}, {1920, 1080}, 2.0F / 3.0F},
        {{3840, 2160}, {1920, 1080}, 2.0F}, // HiDPI: same layout, twice the pixels
        {{2560, 1080}, {2560, 1080}, 1.0F}, // wide: 1080 high, wider
        {{1480, 1080}, {1480, 1080}, 1.0F},
        {{800, 600}, {1480, 1110}, 800.0F / 1480.0F}, // narrower: 1480 wide, taller
        {{720, 1280}, {1480, 1480.0F * 1280.0F / 720.0F}, 720.0F / 1480.0F},
        {{1, 1}, {1480, 1480}, 1.0F / 1480.0F},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        canvas.SetScreenSize(c.pixels);
        EXPECT_FLOAT_EQ(canvas.Size().x, c.size.x) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_FLOAT_EQ(canvas.Size().y, c.size.y) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_FLOAT_EQ(canvas.PixelsPerUnit(), c.pixelsPerUnit) << c.pixels.x << "x" << c.pixels.y;
        EXPECT_EQ(Canvas::SizeFor(c.pixels), canvas.Size());
    }
    // A minimised window keeps the last layout.
    Canvas canvas;
    canvas.SetScreenSize({800, 600});
    canvas.SetScreenSize({0, 0});
    EXPECT_FLOAT_EQ(canvas.Size().y, 1110.0F);
}

TEST(Canvas, AnchoredElementsKeepToTheirCornersAtEveryAspect)
{
    for (const glm::ivec2 pixels : {glm::ivec2(1920, 1080), glm::ivec2(1024, 768), glm::ivec2(2560, 1080)}) {
        Canvas canvas;
        canvas.SetScreenSize(pixels);
        RectTransform bar;
        bar.SetParent(&canvas.Root());
        // Stretched along the top edge and hanging 100 units down from it, so its middle is 50
        // below the top.
        bar.anchorMin = {0, 1};
        bar.anchorMax = {1, 1};
        bar.pivot = {0.5F, 1};
        bar.sizeDelta = {0, 100};
        Image corner;
        corner.SetParent(&bar);
        corner.AnchorAt({1, 0.5F});
        // Set after AnchorAt, which also moves the pivot to the anchor point. With the pivot left
        // on the right edge, the centre would sit at -210, not -115.
        corner.pivot = {0.5F, 0.5F};
        corner.sizeDelta = {190, 76};
        corner.anchoredPosition = {-115, 0};

        const float height = canvas.Size().y;
        const auto placement = canvas.PlacementOf(corner);
        EXPECT_FLOAT_EQ(placement.CanvasCentre().x, canvas.Size().x - 115.0F) << pixels.x;
        EXPECT_FLOAT_EQ(placement.CanvasCentre().y, height - 50.0F) << pixels.x;
        // Drawn from the top left in drawable pixels.
        const glm::vec2 pixel = canvas.CanvasToPixels(placement.CanvasCentre());
        EXPECT_NEAR(pixel.y, 50.0F * canvas.PixelsPerUnit(), 1e-3F);
    }
}

TEST(Canvas, RotationAndScaleActAboutThePivotAndReachChildren)
{
    Canvas canvas;
    RectTransform arm;
    arm.SetParent(&canvas.Root());
    arm.AnchorAt({0.5F, 0.5F});
    // The arm turns about its bottom end at (960, 540). The tip sits 100 above that, and the
    // quarter turn takes its offset from (0, 100) to (-100, 0).
    arm.pivot = {0.5F, 0.0F};
    arm.sizeDelta = {0, 100};
    arm.localRotation = glm::angleAxis(glm::radians(90.0F), glm::vec3(0, 0, 1));
    Image tip;
    tip.SetParent(&arm);
    tip.AnchorAt({0.5F, 1.0F});
    tip.pivot = {0.5F, 0.5F};
    tip.sizeDelta = {20, 20};
    // A quarter turn anticlockwise swings the tip from above the pivot to its left.
    const auto placement = canvas.PlacementOf(tip);
    EXPECT_NEAR(placement.CanvasCentre().x, 960.0F - 100.0F, 1e-3F);
    EXPECT_NEAR(placement.CanvasCentre().y, 540.0F, 1e-3F);

    // The identity rotation (w comes first), so that only the scale acts: 100 * 2 puts the tip 200
    // above the pivot.
    arm.localRotation = glm::quat(1, 0, 0, 0);
    arm.localScale = {2, 2, 0};
    const auto scaled = canvas.PlacementOf(tip);
    EXPECT_NEAR(scaled.CanvasCentre().y, 540.0F + 200.0F, 1e-3F);
    EXPECT_NEAR(scaled.CanvasSize().x, 40.0F, 1e-3F);
}

struct Counts {
    int clicks = 0;
    int downs = 0;
    int ups = 0;
};

// The handlers keep a reference to counts, so it must outlive any event the button raises.
void Count(Button& button, Counts& counts)
{
    button.OnClick.Subscribe([&counts] { ++counts.clicks; });
    button.PointerDownEvent.Subscribe([&counts] { ++counts.downs; });
    button.PointerUpEvent.Subscribe([&counts] { ++counts.ups; });
}

TEST(Canvas, HitTestingFindsTheTopmostTargetAndHonoursInteractable)
{
    Canvas canvas; // 1920 × 1080 canvas on a 1920 × 1080 screen: points map one to one
    Image panel;
    panel.SetParent(&canvas.Root());
    panel.AnchorAt({0, 0});
    panel.sizeDelta = {400, 400};
    panel.isRaycastTarget = true;
    Button under;
    under.SetParent(&panel);
    under.AnchorAt({0, 0});
    under.sizeDelta = {200, 200};
    Button over;
    // Follows under among the panel's children, so it is on top where the two overlap.
    over.SetParent(&panel);
    over.AnchorAt({0, 0});
    over.sizeDelta = {100, 100};
    Image decoration; // not a target: presses fall through it
    decoration.SetParent(&canvas.Root());
    decoration.Stretch();
    Counts underCounts;
    Counts overCounts;
    Count(under, underCounts);
    Count(over, overCounts);

    EXPECT_EQ(canvas.HitTest({50, 50}), &over);
    EXPECT_EQ(canvas.HitTest({150, 150}), &under);
    EXPECT_EQ(canvas.HitTest({300, 300}), &panel);
    EXPECT_EQ(canvas.HitTest({1000, 600}), nullptr);
    EXPECT_TRUE(canvas.IsPointerOverUI({300, 300}));
    EXPECT_FALSE(canvas.IsPointerOverUI({1000, 600}));

    EXPECT_TRUE(canvas.PointerDown({50, 50}));
    EXPECT_TRUE(canvas.PointerUp({52, 48}));
    EXPECT_EQ(overCounts.clicks, 1);
    EXPECT_EQ(underCounts.clicks, 0);

    // Released off the button: no click, but the press still ends.
    canvas.PointerDown({50, 50});
    canvas.PointerUp({900, 900});
    EXPECT_EQ(overCounts.clicks, 1);
    EXPECT_EQ(overCounts.ups, 2);

    // A button that is not interactable takes the press and raises nothing.
    over.isInteractable = false;
    EXPECT_TRUE(canvas.PointerDown({50, 50}));
    canvas.PointerUp({50, 50});
    // Still the two earlier presses: the blocked one adds nothing, and it does not reach the
    // button underneath either.
    EXPECT_EQ(overCounts.downs, 2);
    EXPECT_EQ(underCounts.clicks, 0);

    // Inactive elements are neither drawn nor hit.
    over.SetActive(false);
    EXPECT_EQ(canvas.HitTest({50, 50}), &under);
    // A scale of zero has nothing to hit.
    under.localScale = {0, 0, 0};
    EXPECT_EQ(canvas.HitTest({50, 50}), &panel);
}

TEST(Canvas, PressesAreReadInDrawablePixelsOnHiDpiScreens)
{
    Canvas canvas;
    canvas.SetScreenSize({3840, 2160});
    Button button;
    button.SetParent(&canvas.Root());
    button.AnchorAt({0, 0});
    // At two pixels per unit the button covers 200 pixels, so 150 hits it and 250 (125 units)
    // misses. Read as canvas units, 150 would miss too.
    button.sizeDelta = {100, 100};
    Counts counts;
    Count(button, counts);
    canvas.PointerDown({150, 150}); // 75 canvas units in
    canvas.PointerUp({150, 150});
    EXPECT_EQ(counts.clicks, 1);
    EXPECT_FALSE(canvas.IsPointerOverUI({250, 250}));
}

TEST(Canvas, AButtonDestroyedWhilePressedIsForgotten)
{
    Canvas canvas;
    auto button = std::make_unique<Button>();
    button->SetParent(&canvas.Root());
    button->AnchorAt({0, 0});
    canvas.PointerDown({10, 10});
    // The canvas must let go of the pressed button here, or PointerUp would use a destroyed
    // object.
    button.reset();
    EXPECT_TRUE(canvas.PointerUp({10, 10})); // the press began on the interface
}

TEST(Canvas, GroupAlphaFadesEverythingUnderTheImage)
{
    Canvas canvas;
    Image button;
    button.SetParent(&canvas.Root());
    button.isGroupAlpha = true;
    button.colour.a = 0.5F;
    Image badge;
    badge.SetParent(&button);
    Image plain;
    plain.SetParent(&badge);
    // The button's own fade is already in its colour, so its placement stays at 1. The badge is
    // not a group and passes the same 0.5 on, not 0.25.
    EXPECT_FLOAT_EQ(canvas.PlacementOf(button).alpha, 1.0F);
    EXPECT_FLOAT_EQ(canvas.PlacementOf(badge).alpha, 0.5F);
    EXPECT_FLOAT_EQ(canvas.PlacementOf(plain).alpha, 0.5F);
}

} // namespace
