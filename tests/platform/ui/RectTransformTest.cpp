/*
 * Checks how a rectangle is worked out inside its parent from anchors, pivot, offset and size,
 * with no canvas involved.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using platform::ui::Rect;
using platform::ui::RectTransform;

TEST(RectTransform, PlacesItselfInTheParentByAnchorsPivotAndOffsets)
{
    const Rect screen{{0.0F, 0.0F}, {1920.0F, 1080.0F}};
    // sizeDelta is added to the span between the anchors, and anchoredPosition moves the pivot. In
    // the second case the pivot is the top left corner and lands at (970, 535), so the box reaches
    // down to 485.
    const struct {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    } cases[] = {
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {-20, -20}, {{10, 10}, {1910, 1070}}},
        {"centred, pivot top left", {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 1}, {10, -5}, {100, 50}, {{970, 485}, {1070, 535}}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5F, 0}, {0, 40}, {0, 120}, {{0, 40}, {1920, 160}}},
    };
    for (const auto& c : cases) {
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt.RectIn(screen), c.expected) << c.what;
    }
}

} // namespace
