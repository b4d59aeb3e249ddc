/*
 * Lays out the element tree, finds what lies under a point and turns pointer input into button
 * events. Each walk starts at the root and works out rectangles, transforms and alpha from parent
 * to child without caching them, so hit tests follow the tree as it stands. Pointer calls convert
 * to canvas units, hit-test, then climb to the nearest button. The pressed and hovered buttons are
 * remembered between calls through weak handles.
 */
#include "platform/ui/Canvas.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

// Pivot, then rotation and scale about it, into the parent's space.
glm::mat3 LocalToParent(const RectTransform& element, const Rect& rect)
{
    const glm::vec2 pivot = rect.min + rect.Size() * element.pivot;
    const glm::quat& q = element.localRotation;
    // z and w hold the sine and cosine of half the angle, which is right only for a turn about the
    // screen axis: z = w = 0.7071 gives 2 * 45 = 90 degrees.
    const float turn = 2.0F * std::atan2(q.z, q.w);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const glm::vec2 scale(element.localScale.x, element.localScale.y);
    glm::mat3 m(1.0F);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0F);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0F);
    // The translation that keeps the pivot still: with pivot (10, 0) and scale 2 the linear part
    // sends it to (20, 0), so the shift is (-10, 0).
    const glm::vec2 shifted = pivot - glm::vec2(m * glm::vec3(pivot, 0.0F));
    m[2] = glm::vec3(shifted, 1.0F);
    return m;
}

float OwnAlphaForChildren(const RectTransform& element)
{
    const auto* image = dynamic_cast<const Image*>(&element);
    return image != nullptr && image->isGroupAlpha ? image->colour.a : 1.0F;
}

void VisitTree(const RectTransform& element, const Rect& parentRect, const glm::mat3& parentToCanvas, float alpha,
    const std::function<void(const Placement&)>& visitor)
{
    // Returning before the children hides the whole subtree.
    if (!element.IsActiveSelf()) {
        return;
    }
    Placement placement;
    placement.element = &element;
    placement.rect = element.RectIn(parentRect);
    // Leaves out the element's own turn and scale, which OwnToCanvas multiplies in.
    placement.toCanvas = parentToCanvas;
    placement.alpha = alpha;
    visitor(placement);
    const glm::mat3 toCanvas = parentToCanvas * LocalToParent(element, placement.rect);
    // Group alpha reaches the children only; the image's own placement does not include it.
    const float childAlpha = alpha * OwnAlphaForChildren(element);
    for (const SceneObject* child : element.Children()) {
        // A child of another type is skipped together with its subtree.
        if (const auto* rt = dynamic_cast<const RectTransform*>(child)) {
            VisitTree(*rt, placement.rect, toCanvas, childAlpha, visitor);
        }
    }
}

} // namespace

// Needs a non-null element, so check a PlacementOf result before using it here.
glm::mat3 Placement::OwnToCanvas() const { return toCanvas * LocalToParent(*element, rect); }

glm::vec2 Placement::CanvasCentre() const { return glm::vec2(OwnToCanvas() * glm::vec3(rect.Centre(), 1.0F)); }

glm::vec2 Placement::CanvasScale() const
{
    const glm::mat3 m = OwnToCanvas();
    // The first two columns are where the unit axes land, so their lengths are the scales; a
    // mirrored axis still reports a positive one.
    return {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
}

float Placement::CanvasTurn() const
{
    const glm::mat3 m = OwnToCanvas();
    return std::atan2(m[0][1], m[0][0]);
}

bool Placement::Contains(glm::vec2 canvasPoint) const
{
    const glm::mat3 m = OwnToCanvas();
    // Scaled to nothing: nothing to hit.
    if (std::abs(glm::determinant(m)) < 1e-9F) {
        return false;
    }
    // Taking the point back into the untransformed space lets a plain bounds test serve turned and
    // scaled elements.
    const glm::vec2 local(glm::inverse(m) * glm::vec3(canvasPoint, 1.0F));
    return rect.Contains(local);
}

Canvas::Canvas()
{
    root_.Stretch();
    SetScreenSize(screenSize_);
}

glm::vec2 Canvas::SizeFor(glm::ivec2 drawablePixels)
{
    const glm::vec2 pixels(std::max(drawablePixels.x, 1), std::max(drawablePixels.y, 1));
    // Whichever side is short of the reference's shape sets the scale.
    if (pixels.x * ReferenceSize.y >= pixels.y * ReferenceSize.x) {
        return {ReferenceSize.y * pixels.x / pixels.y, ReferenceSize.y};
    }
    return {ReferenceSize.x, ReferenceSize.x * pixels.y / pixels.x};
}

void Canvas::SetScreenSize(glm::ivec2 drawablePixels)
{
    if (drawablePixels.x <= 0 || drawablePixels.y <= 0) {
        return; // minimised: keep the last layout
    }
    screenSize_ = drawablePixels;
    aspect_ = static_cast<float>(drawablePixels.x) / static_cast<float>(drawablePixels.y);
    size_ = SizeFor(drawablePixels);
    // One factor serves both axes because SizeFor keeps the drawable's aspect.
    pixelsPerUnit_ = static_cast<float>(drawablePixels.x) / size_.x;
}

void Canvas::Visit(const std::function<void(const Placement&)>& visitor) const
{
    VisitTree(root_, Rect{glm::vec2(0.0F), size_}, glm::mat3(1.0F), 1.0F, visitor);
}

Placement Canvas::PlacementOf(const RectTransform& element) const
{
    Placement found;
    Visit([&](const Placement& p) {
        if (p.element == &element) {
            found = p;
        }
    });
    return found;
}

const RectTransform* Canvas::HitTest(glm::vec2 canvasPoint) const
{
    const RectTransform* top = nullptr;
    Visit([&](const Placement& p) {
        if (p.element->isRaycastTarget && p.Contains(canvasPoint)) {
            // Later hits overwrite earlier ones, as the walk runs in draw order.
            top = p.element;
        }
    });
    return top;
}

Button* Canvas::ButtonAt(glm::vec2 canvasPoint) const
{
    // The hit may be a raycast target inside a button, so its ancestors are searched too.
    for (const SceneObject* node = HitTest(canvasPoint); node != nullptr; node = node->Parent()) {
        if (const auto* button = dynamic_cast<const Button*>(node)) {
            // The tree holds the nodes by const pointer; buttons are driven here.
            return const_cast<Button*>(button);
        }
    }
    return nullptr;
}

Button* Canvas::Live(const std::weak_ptr<Button*>& handle)
{
    const auto alive = handle.lock();
    return alive ? *alive : nullptr;
}

bool Canvas::PointerDown(glm::vec2 screenPoint)
{
    const glm::vec2 point = ScreenToCanvas(screenPoint);
    isPressOnInterface_ = HitTest(point) != nullptr;
    Button* button = ButtonAt(point);
    // Forgets an earlier press even when this one lands on no button.
    pressed_.reset();
    if (button != nullptr && button->isInteractable && button->IsActiveInHierarchy()) {
        // Stored before the event, so if a handler destroys the button the handle expires and
        // PointerUp finds nothing.
        pressed_ = button->Handle();
        button->PointerDownEvent.Raise();
    }
    return isPressOnInterface_;
}

void Canvas::PointerMove(glm::vec2 screenPoint)
{
    Button* now = ButtonAt(ScreenToCanvas(screenPoint));
    Button* before = Live(hovered_);
    if (now == before) {
        return;
    }
    if (before != nullptr && before->isInteractable) {
        before->PointerExitEvent.Raise();
    }
    // A button that is not interactable is tracked as well; only its events are held back.
    hovered_ = now != nullptr ? now->Handle() : std::weak_ptr<Button*>();
    if (now != nullptr && now->isInteractable) {
        now->PointerEnterEvent.Raise();
    }
}

bool Canvas::PointerUp(glm::vec2 screenPoint)
{
    const bool wasOnInterface = isPressOnInterface_;
    isPressOnInterface_ = false;
    Button* button = Live(pressed_);
    // The press state is cleared before any handler runs.
    pressed_.reset();
    if (button == nullptr) {
        // A press on a target without a live button still counts as the interface's.
        return wasOnInterface;
    }
    button->PointerUpEvent.Raise();
    // The release handler may have switched the button off.
    if (button->isInteractable && button->IsActiveInHierarchy() && ButtonAt(ScreenToCanvas(screenPoint)) == button) {
        button->OnClick.Raise();
    }
    return true;
}

} // namespace platform::ui
