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

// The interface root. It always holds the reference size: 1080 units high
// on screens of 1480:1080 and wider (1920 x 1080 at 16:9), 1480 units wide on
// narrower and tall ones, so every layout fits and its widgets keep a
// readable size in small and portrait windows; it scales with the drawable
// pixels on HiDPI displays. Canvas units run right and up from the bottom
// left; screen points are in drawable pixels, also from the bottom left.
class Canvas {
public:
    static constexpr glm::vec2 ReferenceSize{1480.0F, 1080.0F};
    // No text a player has to read is drawn smaller.
    static constexpr float MinTextPixels = 12.0F;

    Canvas();

    // The canvas size, in units, for a drawable of that many pixels.
    static glm::vec2 SizeFor(glm::ivec2 drawablePixels);
    // Offsets over the map are authored for a canvas 1920 units wide at a
    // 1.77 aspect; times this they keep their distance in the world on a
    // canvas of any height.
    static float MapOffsetFactor(glm::vec2 canvasSize) { return canvasSize.y * 1.77F / 1920.0F; }
    float MapOffsetFactor() const { return MapOffsetFactor(size_); }

    RectTransform& Root() { return root_; }
    const RectTransform& Root() const { return root_; }

    void SetScreenSize(glm::ivec2 drawablePixels);
    glm::vec2 Size() const { return size_; }
    float Aspect() const { return aspect_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The font size, in canvas units, of text drawn MinTextPixels high.
    float MinTextSize() const { return MinTextPixels / pixelsPerUnit_; }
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
    glm::vec2 size_{1920.0F, 1080.0F};
    glm::ivec2 screenSize_{1920, 1080};
    float aspect_ = 16.0F / 9.0F;
    float pixelsPerUnit_ = 1.0F;
    std::weak_ptr<Button*> pressed_;
    std::weak_ptr<Button*> hovered_;
    bool isPressOnInterface_ = false;
};

} // namespace platform::ui
