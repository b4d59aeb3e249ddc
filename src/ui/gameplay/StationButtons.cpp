/*
 * Shows the confirm buttons, price and upgrades that the game offers for one station. ShowButtons
 * turns the offer into a state, Layout turns the state into visible buttons and positions, and
 * Update, called each frame, eases the root's scale and follows the station. A click changes
 * nothing here: it submits Confirm or Cancel to the game. HideButtons only clears a flag, after
 * which Update shrinks the root and then lets go of the station.
 */
#include "ui/gameplay/StationButtons.h"

#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "map/stations/ConnectedStations.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/StationOffsets.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

constexpr float ButtonSize = 96.0F;
constexpr float BigButtonSize = 124.0F;
constexpr float ButtonSpacing = 64.0F;
constexpr float InactiveAlpha = 0.45F;

void MakeRoundButton(platform::ui::Button& button, platform::ui::RectTransform& parent, platform::ui::Icon& icon,
    const char* glyph, glm::vec4 colour, glm::vec4 glyphColour, float size)
{
    button.SetParent(&parent);
    button.AnchorAt({0.5F, 0.5F});
    // A corner radius of half the size makes the button a circle: a size of 96 gives a radius of
    // 48 and a glyph of about 40.
    button.sizeDelta = glm::vec2(size);
    StyleButton(button, colour, size * 0.5F);
    button.isGroupAlpha = true;
    icon.SetParent(&button);
    StyleIcon(icon, glyph, glyphColour, size * 0.42F);
}

} // namespace

StationButtons::StationButtons(GameContext& context, platform::ui::RectTransform& parent, UIPosition uiPosition)
    : context_(context), uiPosition_(std::move(uiPosition)), upgradeHolder_(context, root_)
{
    root_.SetParent(&parent);
    root_.AnchorAt({0.5F, 0.5F});
    root_.sizeDelta = glm::vec2(0.0F);
    root_.SetActive(false);

    MakeRoundButton(yesButton_, root_, yesIcon_, Glyphs::Check, RuntimeData::Turquoise(), Colours::White, ButtonSize);
    MakeRoundButton(noButton_, root_, noIcon_, Glyphs::Times, Colours::Panel, RuntimeData::Red(), ButtonSize);
    MakeRoundButton(posResetButton_, root_, resetIcon_, Glyphs::Undo, Colours::Panel, Colours::Ink, ButtonSize);
    MakeRoundButton(
        bigYesButton_, root_, bigYesIcon_, Glyphs::Check, RuntimeData::Turquoise(), Colours::White, BigButtonSize);

    costPill_.SetParent(&root_);
    costPill_.AnchorAt({0.5F, 0.5F});
    // With its pivot at the bottom, the pill grows upwards from its point when Update scales it,
    // and does not creep down over the station.
    costPill_.pivot = {0.5F, 0.0F};
    costPill_.sizeDelta = {190.0F, 60.0F};
    StylePanel(costPill_, 30.0F);
    // The pill is display only, so it must not catch presses meant for what lies beneath it.
    costPill_.isRaycastTarget = false;
    stationCostText_.SetParent(&costPill_);
    StyleText(stationCostText_, 34.0F);

    yesHandler_ = std::make_unique<ButtonHandler>(context_, yesButton_, ButtonPressAnimationType::Scale);
    noHandler_ = std::make_unique<ButtonHandler>(context_, noButton_, ButtonPressAnimationType::Scale);
    resetHandler_ = std::make_unique<ButtonHandler>(context_, posResetButton_, ButtonPressAnimationType::Scale);
    bigYesHandler_ = std::make_unique<ButtonHandler>(context_, bigYesButton_, ButtonPressAnimationType::Scale);
    yesButton_.OnClick.Subscribe([this] { YesClick(); });
    bigYesButton_.OnClick.Subscribe([this] { YesClick(); });
    noButton_.OnClick.Subscribe([this] { NoClick(); });
    // Reset and no send the same Cancel. They differ only in glyph and in when they are shown.
    posResetButton_.OnClick.Subscribe([this] { NoClick(); });
}

StationButtons::~StationButtons() = default;

void StationButtons::SetActions(IGameActions* actions)
{
    // May be null, in which case clicks on the confirm buttons do nothing.
    actions_ = actions;
    upgradeHolder_.SetActions(actions);
}

void StationButtons::ShowButtons(Station& station, const StationButtonsOffer& offer)
{
    targetStation_ = &station;
    const auto* connected = dynamic_cast<const ConnectedStations*>(&station);
    // Remembered for Layout, which puts the buttons lower under a warehouse. A station that is not
    // a ConnectedStations counts as not a warehouse.
    isWarehouse_ = connected != nullptr && connected->StationType() == ConnectedStationType::Warehouse;

    costPill_.SetActive(offer.isCostShown);
    if (offer.isCostShown) {
        stationCostText_.text = CoinText(offer.cost);
        costPill_.anchoredPosition = {0.0F, StationUIOffset(station)};
    }
    upgradeHolder_.SetShown(offer.isUpgradesShown);
    if (offer.isUpgradesShown) {
        upgradeHolder_.Refresh();
    }
    // BigYes ignores isYesEnabled, as that layout has no inactive form. The other two split into
    // an active and an inactive state.
    switch (offer.layout) {
    case ConfirmButtonsLayout::BigYes:
        state_ = ConfirmButtonState::BigYes;
        break;
    case ConfirmButtonsLayout::YesWithNo:
        state_ = offer.isYesEnabled ? ConfirmButtonState::YesActiveWithNo : ConfirmButtonState::YesInactiveWithNo;
        break;
    case ConfirmButtonsLayout::YesWithReset:
        state_ = offer.isYesEnabled ? ConfirmButtonState::YesActiveWithReset : ConfirmButtonState::YesInactiveWithReset;
        break;
    }
    Layout();
    root_.SetActive(true);
    // Starts from nothing, even if buttons were already up for another station, so each call grows
    // in anew.
    root_.localScale = glm::vec3(0.0F, 0.0F, 1.0F);
    isShowingButtons_ = true;
}

// Depends only on state_, isWarehouse_ and offsetFactor_, so it can be run again whenever one of
// them changes.
void StationButtons::Layout()
{
    const bool isBig = state_ == ConfirmButtonState::BigYes;
    const bool hasReset =
        state_ == ConfirmButtonState::YesActiveWithReset || state_ == ConfirmButtonState::YesInactiveWithReset;
    const bool isYesActive = IsYesActive();
    bigYesButton_.SetActive(isBig);
    yesButton_.SetActive(!isBig);
    noButton_.SetActive(!isBig && !hasReset);
    posResetButton_.SetActive(!isBig && hasReset);
    yesButton_.isInteractable = isYesActive;
    yesButton_.colour.a = isYesActive || isBig ? 1.0F : InactiveAlpha;

    // Offsets keep their distance from the station on screens of other shapes.
    const float y = (isWarehouse_ ? -190.0F : -110.0F) * offsetFactor_;
    // With a factor of 1 the buttons sit 110 below the station, or 190 below a warehouse; a factor
    // of 1.5 makes that 165 or 285.
    bigYesButton_.anchoredPosition = {0.0F, y};
    yesButton_.anchoredPosition = {ButtonSpacing, y};
    noButton_.anchoredPosition = {-ButtonSpacing, y};
    posResetButton_.anchoredPosition = {-ButtonSpacing, y};
    upgradeHolder_.SetY(y);
}

bool StationButtons::IsYesActive() const
{
    return state_ == ConfirmButtonState::BigYes || state_ == ConfirmButtonState::YesActiveWithNo ||
        state_ == ConfirmButtonState::YesActiveWithReset;
}

void StationButtons::YesClick()
{
    // While the buttons shrink away they are still active on screen, so the flag is what stops a
    // late click from confirming.
    if (isShowingButtons_ && IsYesActive() && actions_ != nullptr) {
        actions_->Submit(Confirm{});
    }
}

void StationButtons::NoClick()
{
    // BigYes offers no way to cancel, so a call in that state is ignored.
    if (isShowingButtons_ && state_ != ConfirmButtonState::BigYes && actions_ != nullptr) {
        actions_->Submit(Cancel{});
    }
}

void StationButtons::Update(float offsetFactor)
{
    if (offsetFactor != offsetFactor_) {
        offsetFactor_ = offsetFactor;
        Layout();
    }
    if (targetStation_ == nullptr || !root_.IsActiveSelf()) {
        return;
    }
    // Moves a share of the remaining way each frame: at 60 frames a second 10 / 60, about a sixth.
    // The cap at 1 keeps a long frame from overshooting.
    const float step = std::min(1.0F, 10.0F * context_.Clock().SmoothDeltaTime());
    const float target = isShowingButtons_ ? 1.0F : 0.0F;
    const float scale = root_.localScale.x + (target - root_.localScale.x) * step;
    root_.localScale = glm::vec3(scale, scale, 1.0F);
    // The station is read only while the buttons are shown. Once hidden, they shrink where they
    // last stood without touching it.
    if (isShowingButtons_) {
        root_.anchoredPosition = uiPosition_(targetStation_->Position());
        // The price grows with the station's pulsing outline.
        const glm::vec3 normal = targetStation_->BoundaryIndicatorScale();
        // The outline's current width over its normal one: at rest the pill's scale is 1.25, and
        // with the outline 10 % wider it is 1.375. A normal width of zero would divide by zero, so
        // it counts as a ratio of 1.
        const float ratio = normal.x > 0.0F ? targetStation_->BoundaryIndicator().localScale.x / normal.x : 1.0F;
        costPill_.localScale = glm::vec3(glm::vec2(1.25F * ratio), 1.0F);
    } else if (scale < 0.1F) {
        // The easing only nears zero, so a scale under 0.1 ends it.
        root_.SetActive(false);
        targetStation_ = nullptr;
    }
}

// Unlike HideButtons, this needs no further Update to finish.
void StationButtons::Clear()
{
    isShowingButtons_ = false;
    targetStation_ = nullptr;
    root_.SetActive(false);
}

} // namespace drovenne::ui
