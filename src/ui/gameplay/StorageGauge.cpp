/*
 * Draws a station's fill count, bar, connection pips and, for a destination, one icon per parcel,
 * and works out where such things float on the canvas. ShowStationCapacity binds the gauge to a
 * station and subscribes to its events, whose handlers set new targets for the size and colour
 * tweens. Update, called each frame, follows the station and eases the scale. StationRemoved
 * unsubscribes and shrinks the gauge, and Finish gives back the pips and raises RemovedEvent. Pips
 * and icons are borrowed from pools.
 */
#include "ui/gameplay/StorageGauge.h"

#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "kit/tween/StopTween.h"
#include "map/stations/ConnectedStations.h"
#include "map/stations/Destination.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/DestinationPackage.h"
#include "ui/gameplay/StationOffsets.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

constexpr float BarHeight = 9.0F;
// The background's height without icons, and below it the height with one row of them.
constexpr float PlainHeight = 43.0F;
constexpr float IconsHeight = 65.0F;
constexpr float IconSize = 14.0F;
constexpr float PipSize = 9.0F;
constexpr float ResizeTime = 0.3F;

} // namespace

glm::vec2 MapProjection::PointOver(glm::vec3 world, float height, float reach) const
{
    // Both projection methods divide by the camera size, so it is kept above zero.
    const float size = std::max(0.01F, orthographicSize());
    const glm::vec2 station = uiPosition(world);
    // Zooming out brings the point closer to the station: with a map factor of 1, a height of 150
    // is 150 units at camera size 4 and 75 at size 8.
    glm::vec2 point = station + glm::vec2(0.0F, height * canvas->MapOffsetFactor() * 4.0F / size);
    // Lowers the point so that `reach` fits under the bar, but not below the station itself. With
    // the bar at 280 and a reach of 60 the limit is 220: a point at 250 over a station at 100
    // drops to 220, while over a station at 240 a point at 390 stops at 240. A point already below
    // both limits stays.
    point.y = std::max(std::min(point.y, barBottom() - reach), std::min(point.y, station.y));
    return point;
}

// Scales with the map, but not so far down that text of the given size falls under the canvas's
// minimum. At camera size 10 and a map factor of 1 the map gives 0.5; if the minimum were 12 for
// text of 20, the result would be 0.6. The text size must be above zero.
float MapProjection::FloatingScale(float smallestText) const
{
    const float withMap = 5.0F / std::max(0.01F, orthographicSize()) * canvas->MapOffsetFactor();
    return std::max(withMap, canvas->MinTextSize() / smallestText);
}

StorageGauge::StorageGauge(
    GameContext& context, platform::ui::RectTransform& parent, GaugePools pools, MapProjection projection)
    : context_(context), pools_(pools), projection_(std::move(projection))
{
    root_.SetParent(&parent);
    root_.AnchorAt({0.5F, 0.5F});
    root_.sizeDelta = glm::vec2(0.0F);
    root_.SetActive(false);

    // The background grows upwards from the gauge's point.
    background_.SetParent(&root_);
    background_.AnchorAt({0.5F, 0.5F});
    background_.pivot = {0.5F, 0.0F};
    background_.colour = Colours::Panel;
    background_.cornerRadius = 12.0F;
    background_.hasShadow = true;
    background_.shadow.offset = {0.0F, -3.0F};
    background_.shadow.softness = 10.0F;

    text_.SetParent(&background_);
    // Text, track and icons hang from the top edge and the pips stand on it, so they keep their
    // places relative to it while the background changes height.
    text_.AnchorAt({0.5F, 1.0F});
    text_.pivot = {0.5F, 1.0F};
    text_.anchoredPosition = {0.0F, -3.0F};
    text_.sizeDelta = {120.0F, 22.0F};
    text_.fontSize = CountTextSize;
    text_.colour = Colours::Ink;

    track_.SetParent(&background_);
    track_.AnchorAt({0.5F, 1.0F});
    track_.pivot = {0.5F, 1.0F};
    track_.anchoredPosition = {0.0F, -27.0F};
    track_.colour = Colours::PanelMuted;
    track_.cornerRadius = BarHeight * 0.5F;
    fill_.SetParent(&track_);
    // Anchored to the track's left edge over its full height, the fill takes its height from the
    // track and grows rightwards by its width alone.
    fill_.anchorMin = {0.0F, 0.0F};
    fill_.anchorMax = {0.0F, 1.0F};
    fill_.pivot = {0.0F, 0.5F};
    fill_.cornerRadius = BarHeight * 0.5F;
    fillColor_ = RuntimeData::Turquoise();

    pipHolder_.SetParent(&background_);
    pipHolder_.AnchorAt({0.5F, 1.0F});
    pipHolder_.pivot = {0.5F, 0.0F};
    pipHolder_.anchoredPosition = {0.0F, 5.0F};
    pipHolder_.sizeDelta = {0.0F, PipSize};

    iconHolder_.SetParent(&background_);
    iconHolder_.AnchorAt({0.5F, 1.0F});
    iconHolder_.pivot = {0.5F, 1.0F};
    iconHolder_.anchoredPosition = {0.0F, -43.0F};
    iconHolder_.sizeDelta = glm::vec2(0.0F);
}

// The tweens drive members of the gauge and their callbacks capture this, so all must stop before
// it goes.
StorageGauge::~StorageGauge()
{
    for (auto* tween : {&trackTween_, &fillTween_, &colourTween_, &backgroundTween_, &removeTween_}) {
        StopTween(*tween);
    }
}

// Expects a gauge that shows no station: subscriptions are added to those already held, and only
// StationRemoved drops them.
void StorageGauge::ShowStationCapacity(ConnectedStations& station)
{
    currentStation_ = &station;
    // Null for a station that is not a destination, which then gets no parcel icons.
    destination_ = dynamic_cast<Destination*>(&station);
    isRemoving_ = false;
    isStationEditMode_ = false;
    StopTween(removeTween_);
    root_.SetActive(true);
    root_.localScale = glm::vec3(0.0F, 0.0F, 1.0F);
    // Colour and last percent are reset together, because FillChanged touches the colour only when
    // the percent crosses the red threshold.
    fill_.colour = fillColor_;
    lastFillPercent_ = 0.0F;

    heightOverStation_ = StationUIOffset(station);
    iconHolder_.SetActive(destination_ != nullptr);

    stationSubscriptions_.Add(station.PackageNumberChangeEvent, [this] { FillChanged(false); });
    stationSubscriptions_.Add(station.StorageCapacityChangeEvent, [this] { CapacityChanged(false); });
    stationSubscriptions_.Add(station.StationRemovedEvent, [this](bool isImmediate) { StationRemoved(isImmediate); });
    stationSubscriptions_.Add(station.ConnectionsUpgradedEvent, [this] { RefreshPips(); });
    // Only sets a flag. Update shrinks the gauge to nothing while it is set and brings it back
    // afterwards.
    stationSubscriptions_.Add(
        station.StationEditModeEvent, [this](bool isEditMode) { isStationEditMode_ = isEditMode; });
    if (destination_ != nullptr) {
        stationSubscriptions_.Add(
            station.PackageAddedEvent, [this](const StationPackageDataPtr& data) { AddIcon(data); });
        stationSubscriptions_.Add(
            station.PackageRemovedEvent, [this](const StationPackageDataPtr& data) { RemoveIcon(data); });
    }
    // Capacity goes first, as the widths of the fill and the background are derived from the track
    // width it sets. All of these are immediate, so the gauge grows in with its final proportions.
    CapacityChanged(true);
    FillChanged(true);
    RefreshPips();
    ResizeBackground(true);
    Update();
}

void StorageGauge::CapacityChanged(bool isImmediate)
{
    const int capacity = currentStation_->StorageCapacity();
    // The track is 50 wide for a capacity of 5 and 3 wider for each further place: 10 gives 65.
    totalFillWidth_ = 50.0F + static_cast<float>(capacity - 5) * 3.0F;
    StopTween(trackTween_);
    const glm::vec2 size{totalFillWidth_, BarHeight};
    if (isImmediate) {
        track_.sizeDelta = size;
    } else {
        trackTween_ = pebblekit::GlideRtSize(context_.Tweens(), track_, size, ResizeTime,
            pebblekit::EaseType::BackEaseInOut, 0.0F, [this] { trackTween_.reset(); });
    }
    // The background must keep 5 units on each side of the track, so a track of 65 needs 75.
    if (backgroundTargetSize_.x < totalFillWidth_ + 10.0F) {
        ResizeBackground(isImmediate);
    }
    // The bar's width is a share of the track, so a new capacity changes it even when the parcel
    // count does not.
    FillChanged(isImmediate);
}

void StorageGauge::FillChanged(bool isImmediate)
{
    const int stored = currentStation_->PackagesOnStation();
    // At least 1 to avoid dividing by zero; the text still shows the real capacity.
    const int capacity = std::max(1, currentStation_->StorageCapacity());
    // An overfull station draws a full bar, while its text gives the true count, such as 7/5.
    const float percent = std::min(1.0F, static_cast<float>(stored) / static_cast<float>(capacity));
    text_.text = std::to_string(stored) + "/" + std::to_string(currentStation_->StorageCapacity());
    StopTween(fillTween_);
    // With 4 of 10 stored the fill is 0.4 * 65 = 26 wide. The zero height means no difference from
    // the track's height.
    const glm::vec2 size{percent * totalFillWidth_, 0.0F};
    if (isImmediate) {
        fill_.sizeDelta = size;
    } else {
        fillTween_ = pebblekit::GlideRtSize(
            context_.Tweens(), fill_, size, 0.5F, pebblekit::EaseType::EaseInOut, 0.0F, [this] { fillTween_.reset(); });
    }
    // Comparing with the previous percent starts the colour tween only on a crossing, so later
    // changes on the same side do not restart it. A percent equal to the threshold is not red.
    const bool wasRed = lastFillPercent_ > RedThreshold;
    const bool isRed = percent > RedThreshold;
    if (wasRed != isRed) {
        StopTween(colourTween_);
        const glm::vec4 target = isRed ? RuntimeData::Red() : fillColor_;
        if (isImmediate) {
            fill_.colour = target;
        } else {
            colourTween_ = pebblekit::GlideColor(context_.Tweens(), fill_, target, 0.5F, pebblekit::EaseType::EaseInOut,
                0.0F, [this] { colourTween_.reset(); });
        }
    }
    lastFillPercent_ = percent;
}

void StorageGauge::RefreshPips()
{
    // Level 1 has no pip and level 3 has two. Levels below 1 count as none.
    const int wanted = std::max(0, currentStation_->ConnectionSpeedLevel() - 1);
    while (static_cast<int>(connectionUpgrades_.size()) < wanted) {
        platform::ui::Image* pip = pools_.pips.Take();
        pip->SetParent(&pipHolder_);
        connectionUpgrades_.push_back(pip);
    }
    while (static_cast<int>(connectionUpgrades_.size()) > wanted) {
        pools_.pips.Return(connectionUpgrades_.back());
        connectionUpgrades_.pop_back();
    }
    // Centres the row on the holder: pips are 14 apart, so three of them stand at -14, 0 and 14.
    const float step = PipSize + 5.0F;
    const float start = -0.5F * step * static_cast<float>(wanted - 1);
    for (std::size_t i = 0; i < connectionUpgrades_.size(); ++i) {
        platform::ui::Image& pip = *connectionUpgrades_[i];
        pip.AnchorAt({0.5F, 0.5F});
        pip.sizeDelta = glm::vec2(PipSize);
        pip.anchoredPosition = {start + step * static_cast<float>(i), 0.0F};
    }
}

void StorageGauge::AddIcon(const StationPackageDataPtr& data)
{
    DestinationPackage* icon = pools_.icons.Take();
    platform::ui::Image& image = icon->Image();
    image.SetParent(&iconHolder_);
    image.AnchorAt({0.5F, 1.0F});
    image.pivot = {0.5F, 0.5F};
    image.sizeDelta = glm::vec2(IconSize);
    image.cornerRadius = 4.0F;
    image.isRaycastTarget = false;
    // Added at the end, so the list stays in order of arrival, which the search in RemoveIcon
    // relies on.
    destinationPackages_.push_back(icon);
    icon->ShowPackage(data);
    LayOutIcons();
    ResizeBackground(false);
}

void StorageGauge::RemoveIcon(const StationPackageDataPtr& data)
{
    // The oldest icon of the kind is the removed parcel's own: each kind
    // leaves oldest first. Matching the record keeps a parcel that is still
    // growing in from losing its icon.
    const auto it = std::find_if(destinationPackages_.begin(), destinationPackages_.end(),
        [&data](const DestinationPackage* icon) { return icon->StationPackageData() == data; });
    // No icon carries this record, so the layout stays as it is.
    if (it == destinationPackages_.end()) {
        return;
    }
    DestinationPackage* icon = *it;
    // Taken off the list before the layout and the resize, so the remaining icons close up at
    // once.
    destinationPackages_.erase(it);
    icon->RemovePackage(false);
    LayOutIcons();
    ResizeBackground(false);
}

void StorageGauge::LayOutIcons()
{
    const int n = static_cast<int>(destinationPackages_.size());
    // Centring uses the widest row, so a short last row starts at the left under the first one.
    // Three icons in a single row sit at -1, 0 and 1 steps.
    const int columns = std::min(n, IconsPerRow);
    for (int i = 0; i < n; ++i) {
        const int column = i % IconsPerRow;
        const int row = i / IconsPerRow;
        const float x = (static_cast<float>(column) - 0.5F * static_cast<float>(columns - 1)) * IconStep;
        // Icons have their pivot at the centre, hence the extra half step down for the first row.
        destinationPackages_[static_cast<std::size_t>(i)]->Image().anchoredPosition = {
            x, -IconStep * 0.5F - IconStep * static_cast<float>(row)};
    }
}

void StorageGauge::ResizeBackground(bool isImmediate)
{
    const int n = static_cast<int>(destinationPackages_.size());
    glm::vec2 size{totalFillWidth_ + 10.0F, PlainHeight};
    if (n > 0) {
        size.x = std::max(size.x, static_cast<float>(std::min(n, IconsPerRow)) * IconStep + 5.0F);
        // IconsHeight already holds the first row, and n - 1 keeps a row that is exactly full from
        // adding an empty one.
        size.y = IconsHeight + IconStep * static_cast<float>((n - 1) / IconsPerRow);
    }
    // A tween to this size may already be running, and restarting it would only delay it. An
    // immediate call goes on, since the size on screen may not have arrived yet.
    if (size == backgroundTargetSize_ && !isImmediate) {
        return;
    }
    backgroundTargetSize_ = size;
    StopTween(backgroundTween_);
    if (isImmediate) {
        background_.sizeDelta = size;
    } else {
        backgroundTween_ = pebblekit::GlideRtSize(context_.Tweens(), background_, size, ResizeTime,
            pebblekit::EaseType::EaseInOut, 0.0F, [this] { backgroundTween_.reset(); });
    }
}

// Takes the larger of the present and the coming height, so the gauge stays clear of the upper bar
// all through a resize. Pips add 5 + 9 = 14: a plain gauge with pips is 57 high.
float StorageGauge::Height() const
{
    const float pips = connectionUpgrades_.empty() ? 0.0F : pipHolder_.anchoredPosition.y + PipSize;
    return std::max(backgroundTargetSize_.y, background_.sizeDelta.y) + pips;
}

void StorageGauge::Update()
{
    if (currentStation_ == nullptr) {
        return;
    }
    const float scale = projection_.FloatingScale(CountTextSize);
    root_.anchoredPosition = projection_.PointOver(currentStation_->Position(), heightOverStation_, Height() * scale);
    // The removal tween now owns the scale, and easing it here as well would fight it. The
    // position still follows the station.
    if (isRemoving_) {
        return;
    }
    const float target = isStationEditMode_ ? 0.0F : scale;
    const float step = std::min(1.0F, 10.0F * context_.Clock().SmoothDeltaTime());
    const float shown = root_.localScale.x + (target - root_.localScale.x) * step;
    root_.localScale = glm::vec3(shown, shown, 1.0F);
}

// Update reads the station's position until Finish runs, so in an animated removal the station has
// to stay valid until the tween ends. An immediate removal lets go of it before returning.
void StorageGauge::StationRemoved(bool isImmediate)
{
    // Dropped first, so later station events cannot add icons or restart tweens on a gauge that is
    // leaving.
    stationSubscriptions_.Reset();
    isRemoving_ = true;
    for (DestinationPackage* icon : destinationPackages_) {
        icon->RemovePackage(isImmediate);
    }
    destinationPackages_.clear();
    if (isImmediate) {
        Finish();
        return;
    }
    StopTween(removeTween_);
    removeTween_ = pebblekit::GlideRtScale(
        context_.Tweens(), root_, glm::vec2(0.0F), 0.5F, pebblekit::EaseType::BackEaseInOut, 0.0F, [this] {
            // Cleared before Finish, whose event may hand the gauge to a new station.
            removeTween_.reset();
            Finish();
        });
}

void StorageGauge::Finish()
{
    for (platform::ui::Image* pip : connectionUpgrades_) {
        pools_.pips.Return(pip);
    }
    connectionUpgrades_.clear();
    currentStation_ = nullptr;
    destination_ = nullptr;
    isRemoving_ = false;
    // A zero target makes the next station's size count as new.
    backgroundTargetSize_ = glm::vec2(0.0F);
    root_.SetActive(false);
    // Raised last, when nothing of the old station is left, so a handler can use the gauge again
    // at once.
    RemovedEvent.Raise(*this);
}

} // namespace drovenne::ui
