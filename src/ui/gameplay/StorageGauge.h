#pragma once

#include "data/GameContext.h"
#include "kit/pool/SimplePool.h"
#include "kit/tween/GlideRequests.h"
#include "map/stations/StationPackageData.h"
#include "platform/core/Event.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <vector>

namespace drovenne {
class ConnectedStations;
class Destination;
class DestinationPackage;
} // namespace drovenne

namespace drovenne::ui {

// The pools a gauge borrows its pips and parcel icons from.
struct GaugePools {
    pebblekit::SimplePool<platform::ui::Image*>& pips;
    pebblekit::SimplePool<DestinationPackage*>& icons;
};

// Where a station is, how far the map camera is zoomed out, the canvas it is
// shown on and where the upper bar ends: what floats over a station follows
// all four.
struct MapProjection {
    std::function<glm::vec2(glm::vec3)> uiPosition; // canvas units from the canvas centre
    std::function<float()> orthographicSize;
    const platform::ui::Canvas* canvas = nullptr;
    std::function<float()> barBottom; // canvas units from the canvas centre

    // The point `height` authored units over the station's, in canvas units,
    // lowered towards the station as far as it takes for `reach` canvas units
    // over it to stay under the upper bar.
    glm::vec2 PointOver(glm::vec3 world, float height, float reach) const;
    // The scale of what floats there: it grows and shrinks with the map, but
    // never so far that text of `smallestText` units gets hard to read.
    float FloatingScale(float smallestText) const;
};

// The storage gauge (station capacity) every network station carries: a bar
// that fills with the stored parcels and turns red past 70 %, the count
// against the capacity, a pip per connection upgrade and, at a destination,
// an icon per parcel arrived or waiting there.
class StorageGauge {
public:
    StorageGauge(GameContext& context, platform::ui::RectTransform& parent, GaugePools pools, MapProjection projection);
    ~StorageGauge();
    StorageGauge(const StorageGauge&) = delete;
    StorageGauge& operator=(const StorageGauge&) = delete;

    // The station left and the gauge is ready for the pool.
    platform::Event<StorageGauge&> RemovedEvent;

    void ShowStationCapacity(ConnectedStations& station);
    // Unsubscribes, shrinks away (unless immediate), returns its pips and
    // icons, then raises RemovedEvent.
    void StationRemoved(bool isImmediate);
    // Every frame: follow the station and its zoom.
    void Update();

    // How far the gauge reaches up from its point once its size has settled,
    // pips included, in its own units: what floats over the station clears it.
    float Height() const;

    ConnectedStations* CurrentStation() const { return currentStation_; }
    float TotalFillWidth() const { return totalFillWidth_; }
    float LastFillPercent() const { return lastFillPercent_; }
    const platform::ui::Text& CountText() const { return text_; }
    const platform::ui::Image& Fill() const { return fill_; }
    const platform::ui::Image& Track() const { return track_; }
    const platform::ui::Image& Background() const { return background_; }
    const std::vector<platform::ui::Image*>& ConnectionUpgrades() const { return connectionUpgrades_; }
    const std::vector<DestinationPackage*>& DestinationPackages() const { return destinationPackages_; }
    const platform::ui::RectTransform& Root() const { return root_; }

    static constexpr float RedThreshold = 0.7F;
    static constexpr float CountTextSize = 19.0F;
    static constexpr float IconStep = 17.0F;
    static constexpr int IconsPerRow = 5;

private:
    void CapacityChanged(bool isImmediate);
    void FillChanged(bool isImmediate);
    void RefreshPips();
    void AddIcon(const StationPackageDataPtr& data);
    void RemoveIcon(const StationPackageDataPtr& data);
    void ResizeBackground(bool isImmediate);
    void LayOutIcons();
    void Finish();

    GameContext& context_;
    GaugePools pools_;
    MapProjection projection_;
    platform::ui::RectTransform root_{"StationCapacity"};
    platform::ui::Image background_{"Background"};
    platform::ui::Text text_{"Count"};
    platform::ui::Image track_{"Track"};
    platform::ui::Image fill_{"Fill"};
    platform::ui::RectTransform pipHolder_{"Pips"};
    platform::ui::RectTransform iconHolder_{"Icons"};

    ConnectedStations* currentStation_ = nullptr;
    Destination* destination_ = nullptr;
    float totalFillWidth_ = 50.0F;
    float lastFillPercent_ = 0.0F;
    glm::vec4 fillColor_{0.0F};
    float heightOverStation_ = 0.0F;
    glm::vec2 backgroundTargetSize_{0.0F};
    bool isStationEditMode_ = false;
    bool isRemoving_ = false;
    std::vector<platform::ui::Image*> connectionUpgrades_;
    std::vector<DestinationPackage*> destinationPackages_;
    platform::ScopedSubscriptions stationSubscriptions_;
    pebblekit::TweenHandle trackTween_;
    pebblekit::TweenHandle fillTween_;
    pebblekit::TweenHandle colourTween_;
    pebblekit::TweenHandle backgroundTween_;
    pebblekit::TweenHandle removeTween_;
};

} // namespace drovenne::ui
