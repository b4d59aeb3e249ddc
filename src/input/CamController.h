#pragma once

#include "data/GameContext.h"
#include "input/GameCamera.h"
#include "input/ICamController.h"
#include "platform/core/EngineClock.h"
#include "platform/core/Event.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>

namespace drovenne {

// Moves and zooms the orthographic game camera over the map: panning by
// drag, zooming by pinch, keeping a placed or dragged station in the part of
// the screen the HUD leaves free, and the set-up and game-over moves. The
// view centre stays inside the map's diamond, worked out in the isometric
// normalised frame, with a margin of half the view.
class CamController : public ICamController {
public:
    // The world distance a drag moves the target, per unit the finger's
    // ground point moves; the camera easing behind it brings the map to
    // about five sixths of the finger's speed.
    static constexpr float panFactor = 5.0F;
    static constexpr float easeRate = 5.0F;
    static constexpr float openingZoomTime = 2.0F;
    static constexpr float gameoverTime = 2.5F;
    // One wheel notch (or +/- key) scales the view by this, whatever the
    // frame rate.
    static constexpr float zoomPerNotch = 0.88F;
    // Views a second that a held arrow key pans.
    static constexpr float keyPanViews = 0.8F;
    // Views a second that a station held at the very edge of the screen
    // scrolls; less the shallower it sits in the margin.
    static constexpr float edgeScrollViews = 0.6F;

    // Follows and glides on the frame times of the game's clock.
    explicit CamController(const GameContext& context);

    // A rectangle of the normalised frame, relative to the view centre.
    struct NormalisedRect {
        glm::vec2 min{0.0F};
        glm::vec2 max{0.0F};
    };

    // The camera's orthographic size as it is now, for everything that
    // scales with zoom.
    float CamOrthographicSize() const { return camOrthographicSize; }

    // The camera, with the screen it draws on; whoever knows the screen
    // keeps its size up to date.
    GameCamera& Camera() { return cam; }
    const GameCamera& Camera() const { return cam; }

    // Set the camera's screen size first: the HUD margins depend on it.
    void Init(IInputHandler& inputHandler) override;
    // A new window size: the margins, the bounds, the widest zoom and the
    // station rect are taken again as a fresh start at this shape would.
    void SetScreenSize(glm::vec2 screenSize);
    void SetupCam(glm::vec3 startPos) override;
    // Once a frame, in the update phase.
    void Update();

    void InputDefaultDown(glm::vec2 inputPos) override;
    void InputDefault(glm::vec2 inputPos);
    void InputDefaultUp(glm::vec2 inputPos);
    void Pinch(float diff);
    // Zooms by notches about a screen point, which stays over the same map
    // point.
    void Wheel(float notches, glm::vec2 screenPosition);
    // Pans along a screen direction (x right, y up, each -1 to 1) for dt
    // seconds, as a held key does.
    void KeyPan(glm::vec2 direction, float dt);

    void OldStationClick(glm::vec3 pos) override;
    void StationDragStart() override;
    void StationDragging(glm::vec3 pos) override;
    void StationDragEnd(glm::vec3 pos) override;
    void SetTargetPosAnim(glm::vec3 pos, float animTime) override;
    void ShowGameover() override;
    void SetZoomAllowed(bool isAllowed) override { isZoomAllowed = isAllowed; }
    void SetInteractable(bool interactable) override { isInteractable = interactable; }
    void SetCamToMinSize() override;

    bool IsInteractable() const { return isInteractable; }
    bool IsZoomAllowed() const { return isZoomAllowed; }
    bool IsDraggingCam() const { return isDraggingCam; }
    bool IsDraggingStation() const { return isDraggingStation; }
    bool IsStationInFreeView() const { return isStationInFreeView; }
    bool IsGotCamStats() const { return isGotCamStats; }
    glm::vec3 TargetPos() const { return targetPos; }
    glm::vec3 CamTargetPos() const { return camTargetPos; }
    glm::vec3 HolderPosition() const { return cam.ortho.target; }
    float OrthographicSize() const { return cam.ortho.size; }
    float TargetCamSize() const { return targetCamSize; }
    float MinCamSize() const { return minCamSize; }
    float MaxCamSize() const { return maxCamSize; }
    float CamMaxNormal() const { return camMaxNormal; }
    glm::vec2 StationViewMargin() const { return stationViewMargin; }
    glm::vec2 CamViewNormalisedSize() const { return camViewNormalisedSize; }
    glm::vec2 CamNormalisedPos() const { return camNormalisedPos; }
    NormalisedRect StationViewRect() const { return camStationViewNormalisedSizeRect; }
    // The same for a selected station: higher off the bottom, so the row of
    // buttons under it clears the time-scale pill.
    NormalisedRect SelectedStationViewRect() const { return selectedStationViewRect; }

    glm::vec2 Normalised(glm::vec3 position) const;
    glm::vec3 FromNormalised(glm::vec2 normalised) const;

private:
    const GameContext& context;
    const platform::EngineClock& clock;

    // A timed move on frame time; progress runs 0 to 1 on the smoother-step
    // curve and ends exactly at 1.
    struct Glide {
        float elapsed = 0.0F;
        float duration = 0.0F;
        std::function<void(float)> apply;
        std::function<void()> onDone;
    };

    void StartGlide(Glide& glide, float duration, std::function<void(float)> apply, std::function<void()> onDone = {});
    static void Advance(Glide& glide, float dt);
    void StopGlides();

    // What a follow step reads and writes. A step that changed none of it
    // is at rest: repeated on the same state it changes nothing again.
    struct FollowState {
        GameCamera cam;
        float targetCamSize = 0.0F;
        glm::vec3 targetPos{0.0F};
        glm::vec3 camTargetPos{0.0F};
        float camMaxNormal = 0.0F;
        glm::vec2 camViewNormalisedSize{0.0F};
        glm::vec2 camNormalisedPos{0.0F};
        float step = 0.0F;

        friend bool operator==(const FollowState&, const FollowState&) = default;
    };

    FollowState CurrentFollowState(float step) const;
    void FollowTargets(float smoothDt);
    void MeasureView();
    // The largest size at which a view centred on the map still sees only land.
    float LargestSizeOverTheLand() const;
    glm::vec2 NormalisedViewSize() const;
    glm::vec2 NormalisedGroundPoint(glm::vec2 viewport) const;
    void SetSize(float size);
    void StartOpeningZoom();
    void TargetPosAnim(glm::vec3 pos, float animTime);
    void TargetOrthographicSizeAnim(float size, float animTime, std::function<void()> onDone = {});
    void SizeGlide(float from, float to, float animTime, std::function<void()> onDone);
    void SetStationDragTargetPos(glm::vec2 normalisedStation, const NormalisedRect& rect);
    bool IsInStationRect(glm::vec2 normalisedStation) const;
    void ScrollTowardsStation(float dt);
    void SetStationViewTopMargin();
    bool StartCamDrag(glm::vec2 inputPos);
    void EndCamDrag();

    float camOrthographicSize = 5.0F;

    GameCamera cam;
    IInputHandler* inputHandler = nullptr;
    platform::ScopedSubscriptions pinchSubscription;
    platform::ScopedSubscriptions dragSubscriptions;

    bool isDraggingCam = false;
    glm::vec3 lastPos{0.0F};
    glm::vec3 targetPos{0.0F};
    glm::vec3 camTargetPos{0.0F};
    bool isGotCamStats = false;
    glm::vec2 camViewNormalisedSize{0.0F};
    glm::vec2 camNormalisedPos{0.0F};
    NormalisedRect camStationViewNormalisedSizeRect;
    NormalisedRect selectedStationViewRect;
    float targetCamSize = 4.0F;
    float camMaxNormal = 22.0F;
    glm::vec2 stationViewMargin{0.2F, 0.2F};
    float minCamSize = 4.0F;
    float maxCamSize = 8.5F;
    bool isDraggingStation = false;
    // The dragged station has been over the free part of the view; only
    // then does holding it in a margin scroll.
    bool isStationInFreeView = false;
    bool isInteractable = false;
    bool isZoomAllowed = false;
    glm::vec2 stationNormalisedPos{0.0F};

    Glide positionGlide;
    Glide sizeGlide;
    // The state the last follow step came to rest in, if it did; the view
    // measures it reads cost ray casts, so a camera at rest is not followed.
    std::optional<FollowState> restingFollow;
};

} // namespace drovenne
