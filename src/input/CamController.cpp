#include "input/CamController.h"

#include "data/RuntimeData.h"
#include "map/IInputHandler.h"
#include "map/features/Ground.h"
#include "platform/ui/Canvas.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace drovenne {
namespace {

// Canvas units at the screen's bottom that the time-scale pill and a gap take.
constexpr float kTimeScalePillTop = 152.0F;
// How far under a selected station its button row reaches, the warehouse's
// the lowest, at the reference aspect.
constexpr float kButtonRowDepth = 240.0F;

float EaseStep(float smoothDt) { return std::clamp(smoothDt * CamController::easeRate, 0.0F, 1.0F); }

// Keeps a view of the given half size inside [-1, 1]; a view wider than the
// whole frame stays centred.
float ClampToFrame(float value, float half)
{
    const float low = half - 1.0F;
    const float high = 1.0F - half;
    return low > high ? 0.0F : std::clamp(value, low, high);
}

} // namespace

CamController::CamController(const GameContext& gameContext) : context(gameContext), clock(gameContext.Clock()) { }

void CamController::Init(IInputHandler& input)
{
    inputHandler = &input;
    pinchSubscription.Reset();
    pinchSubscription.Add(input.PinchEvent, [this](float diff) { Pinch(diff); });
    pinchSubscription.Add(input.WheelEvent, [this](float notches, glm::vec2 at) { Wheel(notches, at); });
    pinchSubscription.Add(input.PanDownEvent, [this](glm::vec2 at) {
        if (StartCamDrag(at)) {
            dragSubscriptions.Add(inputHandler->PanEvent, [this](glm::vec2 p) { InputDefault(p); });
            dragSubscriptions.Add(inputHandler->PanUpEvent, [this] { EndCamDrag(); });
        }
    });
    SetStationViewTopMargin();
}

void CamController::SetStationViewTopMargin()
{
    const glm::vec2 canvas = platform::ui::Canvas::SizeFor(glm::ivec2(cam.screenSize));
    // The top of the screen holds the HUD's upper panel.
    stationViewMargin.y = (280.0F + platform::ui::Canvas::MapOffsetFactor(canvas) * 175.0F) / canvas.y;
}

void CamController::SetScreenSize(glm::vec2 screenSize)
{
    if (screenSize == cam.screenSize) {
        return;
    }
    cam.screenSize = screenSize;
    SetStationViewTopMargin();
    if (!isGotCamStats) {
        return;
    }
    // Measured as at a fresh start: centred on the map at the closest zoom.
    const glm::vec3 holder = cam.ortho.target;
    const float size = cam.ortho.size;
    cam.ortho.target = glm::vec3(0.0F);
    SetSize(minCamSize);
    MeasureView();
    cam.ortho.target = holder;
    SetSize(std::min(size, maxCamSize));
    targetCamSize = std::clamp(targetCamSize, minCamSize, maxCamSize);
    camViewNormalisedSize = NormalisedViewSize();
    camNormalisedPos = Normalised(targetPos);
}

void CamController::SetupCam(glm::vec3 startPos)
{
    StopGlides();
    EndCamDrag();
    targetCamSize = minCamSize;
    SetSize(minCamSize);
    targetPos = startPos;
    camTargetPos = startPos;
    if (!isGotCamStats) {
        // Measured once, centred on the map at the closest zoom.
        cam.ortho.target = glm::vec3(0.0F);
        MeasureView();
    }
    cam.ortho.target = startPos;
    camNormalisedPos = Normalised(startPos);
    isInteractable = false;
    isZoomAllowed = false;
    StartOpeningZoom();
}

void CamController::Update()
{
    const float dt = clock.DeltaTime();
    if (isInteractable) {
        ScrollTowardsStation(dt);
        FollowTargets(clock.SmoothDeltaTime());
    }
    Advance(positionGlide, dt);
    Advance(sizeGlide, dt);
}

CamController::FollowState CamController::CurrentFollowState(float step) const
{
    return {cam, targetCamSize, targetPos, camTargetPos, camMaxNormal, camViewNormalisedSize, camNormalisedPos, step};
}

void CamController::FollowTargets(float smoothDt)
{
    const float step = EaseStep(smoothDt);
    const FollowState before = CurrentFollowState(step);
    if (restingFollow == before) {
        return;
    }
    SetSize(glm::mix(cam.ortho.size, targetCamSize, step));
    camViewNormalisedSize = NormalisedViewSize();
    const glm::vec2 half = camViewNormalisedSize * 0.5F;
    const glm::vec2 wanted = Normalised(targetPos);
    camNormalisedPos = {ClampToFrame(wanted.x, half.x), ClampToFrame(wanted.y, half.y)};
    camTargetPos = FromNormalised(camNormalisedPos);
    // A target dragged past the edge drifts back in once the finger stops.
    targetPos = glm::mix(targetPos, camTargetPos, step);
    cam.ortho.target = glm::mix(cam.ortho.target, camTargetPos, step);
    const FollowState after = CurrentFollowState(step);
    restingFollow = after == before ? std::optional(after) : std::nullopt;
}

void CamController::MeasureView()
{
    const auto ground = [this](
                            glm::vec2 viewport) { return cam.ViewportOnXZPlane(viewport).value_or(glm::vec3(0.0F)); };
    const float topSpan = std::abs(ground({0.5F, 1.0F}).z - ground({0.5F, 1.0F - stationViewMargin.y}).z);
    const float mapLimit = static_cast<float>(RuntimeData::GameParameters().BoundarySize() - 8) * 0.25F;
    camMaxNormal = topSpan * 2.0F + mapLimit + 1.0F;

    camViewNormalisedSize = NormalisedViewSize();
    maxCamSize = std::min(2.0F / camViewNormalisedSize.x, 2.0F / camViewNormalisedSize.y) * cam.ortho.size;
    maxCamSize = std::min(maxCamSize, LargestSizeOverTheLand());

    const glm::vec2 canvas = platform::ui::Canvas::SizeFor(glm::ivec2(cam.screenSize));
    const float offsetFactor = platform::ui::Canvas::MapOffsetFactor(canvas);
    // The bottom of the screen holds the build panel.
    const float bottom = (160.0F + offsetFactor * 125.0F) / canvas.y;
    camStationViewNormalisedSizeRect.min = NormalisedGroundPoint({stationViewMargin.x, bottom});
    camStationViewNormalisedSizeRect.max =
        NormalisedGroundPoint({1.0F - stationViewMargin.x, 1.0F - stationViewMargin.y});
    const float belowButtons = (kTimeScalePillTop + offsetFactor * kButtonRowDepth) / canvas.y;
    selectedStationViewRect = camStationViewNormalisedSizeRect;
    selectedStationViewRect.min = NormalisedGroundPoint({stationViewMargin.x, std::max(bottom, belowButtons)});
    isGotCamStats = true;
}

float CamController::LargestSizeOverTheLand() const
{
    // The land is a square around the map, lower than it. An orthographic
    // view's footprint on it grows about its centre with the size, and its
    // corners reach farthest.
    const Ground land;
    const float edge = -land.Origin().x;
    const platform::Plane ground{{0.0F, 1.0F, 0.0F}, land.Origin().y};
    const auto onLand = [&](glm::vec2 viewport) {
        const platform::Ray ray = cam.ViewportPointToRay(viewport);
        return ray.PointAt(ground.Raycast(ray).value_or(0.0F));
    };
    const glm::vec3 centre = onLand({0.5F, 0.5F});
    float scale = std::numeric_limits<float>::max();
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        const glm::vec3 reach = onLand(corner) - centre;
        for (const int axis : {0, 2}) {
            if (std::abs(reach[axis]) > 1e-6F) {
                scale = std::min(scale, (std::copysign(edge, reach[axis]) - centre[axis]) / reach[axis]);
            }
        }
    }
    return scale * cam.ortho.size;
}

glm::vec2 CamController::NormalisedViewSize() const
{
    return NormalisedGroundPoint({1.0F, 1.0F}) - NormalisedGroundPoint({0.0F, 0.0F});
}

glm::vec2 CamController::NormalisedGroundPoint(glm::vec2 viewport) const
{
    return Normalised(cam.ViewportOnXZPlane(viewport).value_or(glm::vec3(0.0F)));
}

glm::vec2 CamController::Normalised(glm::vec3 position) const
{
    return RuntimeData::GetIsometricNormalisedPos(position, camMaxNormal);
}

glm::vec3 CamController::FromNormalised(glm::vec2 normalised) const
{
    return RuntimeData::GetPosFromIsometricNormalised(normalised, camMaxNormal);
}

void CamController::SetSize(float size)
{
    cam.ortho.size = size;
    camOrthographicSize = size;
}

void CamController::InputDefaultDown(glm::vec2 inputPos)
{
    if (StartCamDrag(inputPos)) {
        dragSubscriptions.Add(inputHandler->InputDefaultEvent, [this](glm::vec2 p) { InputDefault(p); });
        dragSubscriptions.Add(inputHandler->InputDefaultUpEvent, [this](glm::vec2 p) { InputDefaultUp(p); });
    }
}

bool CamController::StartCamDrag(glm::vec2 inputPos)
{
    if (!isInteractable || inputHandler == nullptr) {
        return false;
    }
    const std::optional<glm::vec3> onPlane = inputHandler->GetInputPositionOnXZPlane(inputPos);
    if (!onPlane) {
        return false;
    }
    lastPos = *onPlane;
    isDraggingCam = true;
    dragSubscriptions.Reset();
    return true;
}

void CamController::InputDefault(glm::vec2 inputPos)
{
    if (!isDraggingCam || !isInteractable) {
        return;
    }
    const std::optional<glm::vec3> onPlane = inputHandler->GetInputPositionOnXZPlane(inputPos);
    if (!onPlane) {
        return;
    }
    if (*onPlane != lastPos) {
        targetPos -= (*onPlane - lastPos) * panFactor;
    }
    lastPos = *onPlane;
}

void CamController::InputDefaultUp(glm::vec2) { EndCamDrag(); }

void CamController::EndCamDrag()
{
    dragSubscriptions.Reset();
    isDraggingCam = false;
}

void CamController::Pinch(float diff)
{
    if (!isInteractable || !isZoomAllowed) {
        return;
    }
    targetCamSize = std::clamp(targetCamSize - clock.SmoothDeltaTime() * diff, minCamSize, maxCamSize);
}

void CamController::Wheel(float notches, glm::vec2 screenPosition)
{
    if (!isInteractable || !isZoomAllowed) {
        return;
    }
    const float size = std::clamp(targetCamSize * std::pow(zoomPerNotch, notches), minCamSize, maxCamSize);
    const std::optional<glm::vec3> under = cam.ScreenOnXZPlane(screenPosition);
    if (under && cam.ortho.size > 0.0F) {
        // Ground offsets from the centre grow with the size: moving the
        // target by the change keeps the point under the cursor, also while
        // the camera eases there.
        const glm::vec3 perSize = (*under - cam.ortho.target) / cam.ortho.size;
        targetPos += perSize * (targetCamSize - size);
    }
    targetCamSize = size;
}

void CamController::KeyPan(glm::vec2 direction, float dt)
{
    if (!isInteractable || direction == glm::vec2(0.0F)) {
        return;
    }
    const auto ground = [this](glm::vec2 viewport) { return cam.ViewportOnXZPlane(viewport); };
    const std::optional<glm::vec3> centre = ground({0.5F, 0.5F});
    const std::optional<glm::vec3> moved = ground(glm::vec2(0.5F) + direction * (keyPanViews * dt));
    if (centre && moved) {
        targetPos += *moved - *centre;
    }
}

bool CamController::IsInStationRect(glm::vec2 n) const
{
    const NormalisedRect& r = camStationViewNormalisedSizeRect;
    const glm::vec2 relative = n - camNormalisedPos;
    return glm::all(glm::greaterThanEqual(relative, r.min)) && glm::all(glm::lessThanEqual(relative, r.max));
}

void CamController::ScrollTowardsStation(float dt)
{
    if (!isDraggingStation || !isStationInFreeView) {
        return;
    }
    const NormalisedRect& r = camStationViewNormalisedSizeRect;
    const glm::vec2 half = camViewNormalisedSize * 0.5F;
    const glm::vec2 relative = stationNormalisedPos - camNormalisedPos;
    glm::vec2 depth{0.0F};
    for (int axis = 0; axis < 2; ++axis) {
        if (relative[axis] > r.max[axis] && half[axis] > r.max[axis]) {
            depth[axis] = (relative[axis] - r.max[axis]) / (half[axis] - r.max[axis]);
        } else if (relative[axis] < r.min[axis] && -half[axis] < r.min[axis]) {
            depth[axis] = (relative[axis] - r.min[axis]) / (r.min[axis] + half[axis]);
        }
    }
    depth = glm::clamp(depth, -1.0F, 1.0F);
    if (depth != glm::vec2(0.0F)) {
        targetPos = FromNormalised(camNormalisedPos + depth * camViewNormalisedSize * (edgeScrollViews * dt));
    }
}

void CamController::SetStationDragTargetPos(glm::vec2 n, const NormalisedRect& r)
{
    const glm::vec2 c = camNormalisedPos;
    glm::vec2 shift{0.0F};
    for (int axis = 0; axis < 2; ++axis) {
        if (n[axis] - c[axis] > r.max[axis]) {
            shift[axis] = n[axis] - c[axis] - r.max[axis];
        } else if (n[axis] - c[axis] < r.min[axis]) {
            shift[axis] = n[axis] - c[axis] - r.min[axis];
        }
    }
    if (shift != glm::vec2(0.0F)) {
        targetPos = FromNormalised(c + shift);
    }
}

void CamController::OldStationClick(glm::vec3 pos)
{
    EndCamDrag();
    isZoomAllowed = false;
    targetCamSize = minCamSize;
    SetStationDragTargetPos(Normalised(pos), selectedStationViewRect);
}

void CamController::StationDragStart()
{
    isZoomAllowed = false;
    isDraggingStation = true;
    isStationInFreeView = false;
    targetCamSize = minCamSize;
}

void CamController::StationDragging(glm::vec3 pos)
{
    // A new station starts over the build panel; the view only scrolls once
    // it has been brought out over the map, and then as fast as it is held
    // deep in a margin, never jumping to it.
    stationNormalisedPos = Normalised(pos);
    isStationInFreeView = isStationInFreeView || IsInStationRect(stationNormalisedPos);
}

void CamController::StationDragEnd(glm::vec3 pos)
{
    isDraggingStation = false;
    targetCamSize = minCamSize;
    // Let go in a margin (which no longer scrolls by itself), the station
    // and its buttons glide into view.
    SetStationDragTargetPos(Normalised(pos), selectedStationViewRect);
}

void CamController::SetCamToMinSize()
{
    targetCamSize = minCamSize;
    SetSize(minCamSize);
}

void CamController::StartOpeningZoom()
{
    SizeGlide(maxCamSize, minCamSize, openingZoomTime, [this] {
        // The tutorial unlocks the camera itself, step by step.
        if (!context.IsTutorial()) {
            isZoomAllowed = true;
            isInteractable = true;
        }
    });
}

void CamController::SetTargetPosAnim(glm::vec3 pos, float animTime) { TargetPosAnim(pos, animTime); }

void CamController::TargetPosAnim(glm::vec3 pos, float animTime)
{
    const glm::vec3 from = cam.ortho.target;
    StartGlide(
        positionGlide, animTime,
        [this, from, pos](float t) {
            targetPos = glm::mix(from, pos, t);
            camTargetPos = targetPos;
            cam.ortho.target = targetPos;
        },
        [this] { camNormalisedPos = Normalised(targetPos); });
}

void CamController::TargetOrthographicSizeAnim(float size, float animTime, std::function<void()> onDone)
{
    SizeGlide(cam.ortho.size, size, animTime, std::move(onDone));
}

void CamController::SizeGlide(float from, float to, float animTime, std::function<void()> onDone)
{
    StartGlide(
        sizeGlide, animTime, [this, from, to](float t) { SetSize(glm::mix(from, to, t)); }, std::move(onDone));
}

void CamController::ShowGameover()
{
    isInteractable = false;
    isZoomAllowed = false;
    EndCamDrag();
    TargetPosAnim(glm::vec3(0.0F), gameoverTime);
    // The finished map can be browsed once the pull-back is over.
    TargetOrthographicSizeAnim(maxCamSize, gameoverTime, [this] {
        targetCamSize = maxCamSize;
        targetPos = glm::vec3(0.0F);
        isInteractable = true;
        isZoomAllowed = true;
    });
}

void CamController::StartGlide(
    Glide& glide, float duration, std::function<void(float)> apply, std::function<void()> onDone)
{
    glide = Glide{0.0F, duration, std::move(apply), std::move(onDone)};
    glide.apply(0.0F);
    if (duration <= 0.0F) {
        Advance(glide, 0.0F);
    }
}

void CamController::Advance(Glide& glide, float dt)
{
    if (!glide.apply) {
        return;
    }
    glide.elapsed += dt;
    const float progress = glide.duration > 0.0F ? std::min(glide.elapsed / glide.duration, 1.0F) : 1.0F;
    glide.apply(RuntimeData::GetSmootherTime(progress));
    if (progress < 1.0F) {
        return;
    }
    const std::function<void()> onDone = std::move(glide.onDone);
    glide = Glide{};
    if (onDone) {
        onDone();
    }
}

void CamController::StopGlides()
{
    positionGlide = Glide{};
    sizeGlide = Glide{};
}

} // namespace drovenne
