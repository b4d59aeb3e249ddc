#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace platform::ui {

// Where one element ended up: its own rectangle in its parent's space, the
// transform from that space to the canvas (its rotation and scale included),
// and the alpha its ancestors fade it by.
struct Placement {
    const RectTransform* element = nullptr;
    Rect rect;
    glm::mat3 toCanvas{1.0F};
    float alpha = 1.0F;

    // The element's own transform from its rectangle's space to the canvas.
    glm::mat3 OwnToCanvas() const;
    glm::vec2 CanvasCentre() const;
    // How much the element and its ancestors scale it, per axis.
    glm::vec2 CanvasScale() const;
    // The rectangle's size on the canvas, scale included.
    glm::vec2 CanvasSize() const { return rect.Size() * CanvasScale(); }
    // Turn about the screen axis in radians, anticlockwise.
    float CanvasTurn() const;
    bool Contains(glm::vec2 canvasPoint) const;
};

// The interface root: 1920 units wide and 1920 ÷ aspect high, whatever the
// window, so layouts look alike on every screen and scale with the drawable
// pixels on HiDPI displays. Canvas units run right and up from the bottom
// left; screen points are in drawable pixels, also from the bottom left.
class Canvas {
public:
    static constexpr float ReferenceWidth = 1920.0F;

    Canvas();

    RectTransform& Root() { return root_; }
    const RectTransform& Root() const { return root_; }

    void SetScreenSize(glm::ivec2 drawablePixels);
    glm::vec2 Size() const { return size_; }
    float Aspect() const { return aspect_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    glm::ivec2 ScreenSize() const { return screenSize_; }

    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const { return screenPoint / pixelsPerUnit_; }
    // Drawable pixels from the top left, as the 2-D pass wants them.
    glm::vec2 CanvasToPixels(glm::vec2 canvasPoint) const
    {
        return {canvasPoint.x * pixelsPerUnit_, (size_.y - canvasPoint.y) * pixelsPerUnit_};
    }

    // Every active element, parents before children and siblings in order:
    // the draw order, later on top.
    void Visit(const std::function<void(const Placement&)>& visitor) const;
    // The element's placement now; an inactive element gets an empty one.
    Placement PlacementOf(const RectTransform& element) const;

    // The topmost active raycast target under the canvas point, if any.
    const RectTransform* HitTest(glm::vec2 canvasPoint) const;
    // Whether a press at the screen point belongs to the interface.
    bool IsPointerOverUI(glm::vec2 screenPoint) const { return HitTest(ScreenToCanvas(screenPoint)) != nullptr; }

    // The pointer, in screen points. Down and Up return whether the
    // interface took the press.
    bool PointerDown(glm::vec2 screenPoint);
    void PointerMove(glm::vec2 screenPoint);
    bool PointerUp(glm::vec2 screenPoint);

private:
    Button* ButtonAt(glm::vec2 canvasPoint) const;
    static Button* Live(const std::weak_ptr<Button*>& handle);

    RectTransform root_{"Canvas"};
    glm::vec2 size_{ReferenceWidth, ReferenceWidth * 9.0F / 16.0F};
    glm::ivec2 screenSize_{1920, 1080};
    float aspect_ = 16.0F / 9.0F;
    float pixelsPerUnit_ = 1.0F;
    std::weak_ptr<Button*> pressed_;
    std::weak_ptr<Button*> hovered_;
    bool isPressOnInterface_ = false;
};

} // namespace platform::ui
