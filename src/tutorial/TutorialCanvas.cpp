/*
 * Turns the tutorial's popup state into widgets each frame and sends taps back as submitted
 * actions. Update compares that state with what it drew last, notes the clock time of each change,
 * and works out scales, positions and alphas from the time passed since, so no running tween has
 * to be cancelled when a lesson changes. Map places are projected again while they are shown,
 * which keeps the popup, disc and hand on target as the camera moves. The hand comes last because
 * a drag recolours the disc that Update has just reset.
 */
#include "tutorial/TutorialCanvas.h"

#include "data/GameContext.h"
#include "data/GameplayData.h"
#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "game/actions/ActionOffers.h"
#include "kit/text/Lingly.h"
#include "kit/tween/Equations.h"
#include "tutorial/ITutorialController.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/GameplayUI.h"
#include "ui/gameplay/KindIcons.h"

#include <algorithm>
#include <cmath>

namespace drovenne {
namespace {

using pebblekit::EaseType;
using pebblekit::Equations::GetValue;

// Font Awesome 4.7's pointing hand (U+F25A), fingertip up.
constexpr const char* HandGlyph = "\xEF\x89\x9A";
constexpr glm::vec2 HandSize{120.0F, 120.0F};
// The popup's arrow (U+F0D8, U+F0D7).
constexpr const char* CaretUpGlyph = "\xEF\x83\x98";
constexpr const char* CaretDownGlyph = "\xEF\x83\x97";
// Where the fingertip sits in the glyph's box.
constexpr glm::vec2 HandTip{0.34F, 0.96F};
// RevealPopup in the controller waits the same 0.3 s before it shows the button or starts its tap
// delay, so change the two together.
constexpr float PopupScaleTime = 0.3F;
// After this first wait the drag repeats every 1.5 s: 1.0 s moving out, then 0.5 s fading at the
// target.
constexpr float DragDelay = 1.5F;
constexpr float DragMoveTime = 1.0F;
constexpr float DragReturnTime = 0.5F;
constexpr float PulseDelay = 0.5F;
constexpr float PulseStepTime = 0.5F;
constexpr float DiscDelay = 0.5F;
constexpr float DiscGrowTime = 1.0F;
constexpr glm::vec4 DiscResting{0.0F, 0.0F, 0.0F, 0.25F};
// Lit, the disc lets the map show through.
constexpr glm::vec4 DiscLit{1.0F, 0.75F, 0.21F, 0.45F};
constexpr glm::vec4 BgPanelColour{0.0F, 0.0F, 0.0F, 0.25F};

float Clamp01(float t) { return std::clamp(t, 0.0F, 1.0F); }

// With both anchors on the parent's centre, anchoredPosition becomes an offset from that centre
// and sizeDelta the full size.
void Centre(platform::ui::RectTransform& element, platform::ui::RectTransform& parent, glm::vec2 size)
{
    element.SetParent(&parent);
    element.AnchorAt({0.5F, 0.5F});
    element.sizeDelta = size;
}

} // namespace

TutorialCanvas::TutorialCanvas(
    GameContext& context, const ITutorialController& tutorial, IGameActions& actions, GameplayUI& ui)
    : context_(context), tutorial_(tutorial), actions_(actions), ui_(ui)
{
    root_.SetParent(&ui_.TutorialLayer());
    root_.Stretch();

    bgPanel_.SetParent(&root_);
    bgPanel_.Stretch();
    bgPanel_.colour = BgPanelColour;
    // The tutorial is held as const here, so a tap can reach it only through an action.
    bgPanel_.OnClick.Subscribe([this] { actions_.Submit(TapTutorialPanel{}); });

    // Starts with no size; Update works out the diameter from the projected map distance.
    Centre(rangeDisc_, root_, glm::vec2(0.0F));

    Centre(popup_, root_, PopupSize);
    ui::StylePanel(popup_, 28.0F);
    // The popup's body takes no taps itself, so they can reach what lies beneath it.
    popup_.isRaycastTarget = false;
    Centre(arrow_, popup_, glm::vec2(80.0F, 60.0F));
    arrow_.colour = ui::Colours::Panel;
    arrow_.fontSize = 96.0F;
    popupText_.SetParent(&popup_);
    ui::StyleText(popupText_, 36.0F);
    popupText_.Stretch(32.0F);
    popupText_.isWrapping = true;
    popupText_.isAutoSizing = true;
    popupText_.fontSizeMax = 36.0F;

    button_.SetParent(&popup_);
    button_.AnchorAt({1.0F, 0.0F});
    button_.anchoredPosition = {-24.0F, 24.0F};
    button_.sizeDelta = {120.0F, 84.0F};
    ui::StyleButton(button_, RuntimeData::Turquoise(), 42.0F);
    buttonIcon_.SetParent(&button_);
    ui::StyleIcon(buttonIcon_, ui::Glyphs::Check, ui::Colours::White, 40.0F);
    button_.OnClick.Subscribe([this] { actions_.Submit(PressTutorialButton{}); });

    Centre(destIcon_, root_, glm::vec2(96.0F));
    destIcon_.fontSize = 80.0F;
    hand_.SetParent(&root_);
    hand_.AnchorAt({0.5F, 0.5F});
    // Pivoting on the fingertip makes anchoredPosition the point shown, keeps that point still
    // while the hand scales, and is what HandPoint relies on.
    hand_.pivot = HandTip;
    hand_.sizeDelta = HandSize;
    hand_.glyph = HandGlyph;
    hand_.fontSize = 104.0F;
    hand_.colour = ui::Colours::Ink;

    // Brings the widgets in line with the tutorial at once, before the first LateUpdate.
    Update();
    subscriptions_.Add(context_.Loop().LateUpdate, [this](float) { Update(); });
    // The settings open over a paused game, so a popup may be up.
    subscriptions_.Add(pebblekit::Lingly::LinglyLanguageChangeEvent, [this] {
        // The key is empty until a first popup has been shown, and then there is nothing to
        // translate.
        if (!shownKey_.empty()) {
            popupText_.text = pebblekit::Lingly::GetLocal(shownKey_);
        }
    });
}

// Takes the root out of the game interface's layer while the widgets below it still exist.
TutorialCanvas::~TutorialCanvas() { root_.SetParent(nullptr); }

// Moves the origin from the canvas centre to its bottom left: on a 1920 by 1080 canvas, (0, 0)
// becomes (960, 540).
glm::vec2 TutorialCanvas::HandPoint() const { return hand_.anchoredPosition + CanvasSize() * 0.5F; }

// A hidden hand keeps its last alpha, so the active flag has to be checked first.
float TutorialCanvas::HandVisibility() const { return hand_.IsActiveSelf() ? hand_.colour.a : 0.0F; }

glm::vec2 TutorialCanvas::CanvasSize() const { return ui_.Canvas().Size(); }

void TutorialCanvas::Update()
{
    const TutorialPopup& shown = tutorial_.Popup();
    const double now = context_.Clock().Now();
    bgPanel_.SetActive(shown.isBgPanelShown);

    // A new key counts as a new popup even when no hidden frame came between, so the scale-in
    // starts again.
    if (shown.isShown && (!wasPopupShown_ || shown.textKey != shownKey_)) {
        popupShownAt_ = now;
        shownKey_ = shown.textKey;
        popupText_.text = pebblekit::Lingly::GetLocal(shown.textKey);
    }
    if (!shown.isShown && wasPopupShown_) {
        popupHiddenAt_ = now;
        // A popup dismissed while still growing shrinks from the scale it had reached instead of
        // jumping to full size.
        popupHiddenFrom_ = popup_.localScale.x;
    }
    wasPopupShown_ = shown.isShown;
    // A popup let go scales out where it stood before it goes.
    const bool isHiding = !shown.isShown && popupHiddenAt_ && now - *popupHiddenAt_ < PopupScaleTime;
    popup_.SetActive(shown.isShown || isHiding);
    if (shown.isShown) {
        popupHiddenAt_.reset();
        // Placed only while shown: hiding clears followPosition, so placing it during the
        // scale-out would make it jump to its fixed position.
        PlacePopup(shown);
        const float t = Clamp01(static_cast<float>(now - popupShownAt_) / PopupScaleTime);
        popup_.localScale = glm::vec3(glm::vec2(GetValue(t, EaseType::BackEaseOut)), 1.0F);
    } else if (isHiding) {
        const float t = Clamp01(static_cast<float>(now - *popupHiddenAt_) / PopupScaleTime);
        // BackEaseIn dips below zero at first, so the popup swells slightly before it shrinks.
        popup_.localScale = glm::vec3(glm::vec2(popupHiddenFrom_ * (1.0F - GetValue(t, EaseType::BackEaseIn))), 1.0F);
    }
    button_.SetActive(shown.isButtonShown);
    // The text keeps clear of the button at the popup's right.
    const float buttonRoom = shown.assistance == PopupAssistanceType::Button ? 150.0F : 0.0F;
    // With a button the text is 820 - 64 - 150 = 606 wide and its centre moves 75 left, which
    // keeps the left margin at 32. The room depends on the assistance type, not on the button
    // being visible, so the text does not reflow when the button appears.
    popupText_.sizeDelta = {-64.0F - buttonRoom, -64.0F};
    popupText_.anchoredPosition = {-0.5F * buttonRoom, 0.0F};

    if (shown.isRangeDiscShown != wasDiscShown_) {
        discShownAt_ = now;
        wasDiscShown_ = shown.isRangeDiscShown;
    }
    rangeDisc_.SetActive(shown.isRangeDiscShown);
    if (shown.isRangeDiscShown) {
        const glm::vec2 centre = ui_.GetUIPosition(shown.rangeDiscCentre);
        // The disc reaches a quarter past the drag target: 200 units between the two projected
        // points give a radius of 250 and a size of 500. The corner radius of half the size makes
        // the square a circle.
        const float radius = 1.25F * glm::length(ui_.GetUIPosition(shown.dragTarget) - centre);
        rangeDisc_.anchoredPosition = centre;
        rangeDisc_.sizeDelta = glm::vec2(2.0F * radius);
        rangeDisc_.cornerRadius = radius;
        // During the first 0.5 s the clamped value is 0, so the disc is active but has no visible
        // size.
        const float grow = Clamp01((static_cast<float>(now - discShownAt_) - DiscDelay) / DiscGrowTime);
        rangeDisc_.localScale = glm::vec3(glm::vec2(GetValue(grow, EaseType::BackEaseInOut)), 1.0F);
        rangeDisc_.colour = DiscResting;
    }
    AnimateHand(shown, now);
}

void TutorialCanvas::PlacePopup(const TutorialPopup& shown)
{
    const glm::vec2 size = CanvasSize();
    // heightShare moves the origin by a part of the canvas height. With -0.5, a y of 240 means 240
    // units above the bottom edge, whatever the height.
    glm::vec2 at = shown.anchoredPosition + glm::vec2(0.0F, shown.heightShare * size.y);
    if (shown.followPosition) {
        const float aspect = size.x / std::max(1.0F, size.y);
        // A positive offset puts the popup below the place, a negative one above it. Narrower
        // screens get a larger gap: 75 stays about 75 at 16:9 and becomes about 100 at 4:3.
        at = ui_.GetUIPosition(*shown.followPosition) - glm::vec2(0.0F, shown.offsetY * 1.77F / aspect);
    }
    // The arrow points at the place from the popup's top or bottom edge.
    popup_.pivot = {0.5F, shown.isTopSideArrow ? 1.0F : 0.0F};
    popup_.anchoredPosition = at;
    arrow_.AnchorAt({0.5F, shown.isTopSideArrow ? 1.0F : 0.0F});
    // A quarter of the 60-unit arrow box overlaps the popup and the other 45 units stick out past
    // its edge.
    arrow_.pivot = {0.5F, shown.isTopSideArrow ? 0.25F : 0.75F};
    arrow_.glyph = shown.isTopSideArrow ? CaretUpGlyph : CaretDownGlyph;
}

void TutorialCanvas::AnimateHand(const TutorialPopup& shown, double now)
{
    // Only a change of demonstration restarts the time; asking for the same one again lets the
    // animation run on.
    if (shown.hand != shownHand_) {
        shownHand_ = shown.hand;
        handShownAt_ = now;
    }
    const float t = static_cast<float>(now - handShownAt_);
    // Off by default, so only AnimateDrag has to turn it on and the other cases need not hide it.
    destIcon_.SetActive(false);
    switch (shown.hand) {
    case HandDemonstration::None:
        hand_.SetActive(false);
        break;
    case HandDemonstration::DragToMap:
        AnimateDrag(shown, t - DragDelay);
        break;
    case HandDemonstration::PulseAtBuildButton:
        Pulse(BuildButtonPosition(DestinationPackageType::Factory), t - PulseDelay);
        break;
    case HandDemonstration::PulseInPopup:
        // Over the popup's button, once it shows.
        if (button_.IsActiveInHierarchy()) {
            Pulse(ui_.Canvas().PlacementOf(button_).CanvasCentre() - CanvasSize() * 0.5F, t - PulseDelay);
        } else {
            hand_.SetActive(false);
        }
        break;
    }
}

// Each cycle moves the hand and icon to the target, then fades them there, since move stays at 1
// once DragMoveTime has passed. At t = 1.2, back is 0.4, so alpha is 0.6 and scale 1.15. A
// negative t means the starting delay is still running.
void TutorialCanvas::AnimateDrag(const TutorialPopup& shown, float t)
{
    if (t < 0.0F) {
        hand_.SetActive(false);
        return;
    }
    const float cycle = std::fmod(t, DragMoveTime + DragReturnTime);
    const glm::vec2 from = BuildButtonPosition(shown.destinationIcon.value_or(DestinationPackageType::House1));
    const glm::vec2 to = ui_.GetUIPosition(shown.dragTarget);
    const float move = GetValue(Clamp01(cycle / DragMoveTime), EaseType::EaseInOut);
    const float back = Clamp01((cycle - DragMoveTime) / DragReturnTime);
    const float alpha = cycle < DragMoveTime ? Clamp01(cycle / 0.15F) : 1.0F - back;
    const float grow = GetValue(Clamp01(cycle / 0.5F), EaseType::BackEaseInOut);
    const float scale = 1.0F + 0.25F * (cycle < DragMoveTime ? grow : 1.0F - back);
    const glm::vec2 at = from + (to - from) * move;

    hand_.SetActive(true);
    hand_.anchoredPosition = at;
    hand_.localScale = glm::vec3(scale, scale, 1.0F);
    hand_.colour.a = alpha;
    if (shown.destinationIcon) {
        destIcon_.SetActive(true);
        destIcon_.glyph = ui::DestinationGlyph(*shown.destinationIcon);
        destIcon_.colour = ui::DestinationColour(*shown.destinationIcon);
        destIcon_.colour.a = alpha;
        destIcon_.anchoredPosition = at;
        destIcon_.localScale = hand_.localScale;
    }
    const float lit = cycle < DragMoveTime ? Clamp01(cycle / DragMoveTime) : 1.0F - back;
    // Brightens the disc as the hand nears the target and dims it with the fade, replacing the
    // resting colour set earlier in the same frame.
    rangeDisc_.colour = DiscResting + (DiscLit - DiscResting) * lit;
}

// Grows to 1.25, holds, and shrinks back to 1 in three equal steps, so the 1.5 s loop joins
// without a jump. At t = 0.75 the hand is in the hold.
void TutorialCanvas::Pulse(glm::vec2 at, float t)
{
    if (t < 0.0F) {
        hand_.SetActive(false);
        return;
    }
    const float cycle = std::fmod(t, 3.0F * PulseStepTime);
    float grow = 0.0F;
    if (cycle < PulseStepTime) {
        grow = GetValue(cycle / PulseStepTime, EaseType::EaseInOut);
    } else if (cycle < 2.0F * PulseStepTime) {
        grow = 1.0F;
    } else {
        grow = 1.0F - GetValue((cycle - 2.0F * PulseStepTime) / PulseStepTime, EaseType::EaseInOut);
    }
    const float scale = 1.0F + 0.25F * grow;
    hand_.SetActive(true);
    hand_.anchoredPosition = at;
    hand_.localScale = glm::vec3(scale, scale, 1.0F);
    // Uses t and not cycle, so the hand fades in once and stays opaque through later pulses.
    hand_.colour.a = Clamp01(t / 0.5F);
}

// Finds the button by the type's place in the level's list. A type the level lacks falls back to
// index 0, and an index past the panel's buttons is cut to the last one.
glm::vec2 TutorialCanvas::BuildButtonPosition(DestinationPackageType type) const
{
    const GameplayData& game = context_.CurrentGameplayData();
    const auto kinds = RuntimeData::LevelData().GetLevelConfig(game.CURRENT_LEVEL_ID()).DestinationPackageTypeData();
    int index = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].destinationPackageType == type) {
            index = static_cast<int>(i);
        }
    }
    index = std::min(index, ui::BuildPanel::DestinationButtonCount - 1);
    const platform::ui::Button& button = ui_.BuildPanel().DestinationButton(index).Button();
    if (!button.IsActiveInHierarchy()) {
        // Where the build panel's first buttons stand when it is open.
        return {-0.5F * CanvasSize().x + 100.0F, 0.0F};
    }
    return ui_.Canvas().PlacementOf(button).CanvasCentre() - CanvasSize() * 0.5F;
}

} // namespace drovenne
