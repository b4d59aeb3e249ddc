#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "platform/core/Event.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "ui/gameplay/StorageGauge.h"

namespace drovenne {
class Station;
}

namespace drovenne::ui {

// What floats up over a station for a moment: the coins it earned, or the
// mark of a lost parcel. It pops in, rises 100 units and fades, following
// the station and the zoom, then goes back to its pool.
class PackageFeedback {
public:
    PackageFeedback(GameContext& context, platform::ui::RectTransform& parent, MapProjection projection);
    ~PackageFeedback();
    PackageFeedback(const PackageFeedback&) = delete;
    PackageFeedback& operator=(const PackageFeedback&) = delete;

    platform::Event<PackageFeedback&> DoneEvent;

    // `below` is the height over the station's point, in the item's units,
    // that the item starts above: the station's storage gauge.
    void ShowCoins(Station& station, int amount, float below);
    void ShowLost(Station& station, float below);
    void Update();
    // Gone at once, without DoneEvent (the game ended).
    void Stop();

    Station* CurrentStation() const { return station_; }
    const platform::ui::RichText& Text() const { return text_; }
    const platform::ui::Icon& LostIcon() const { return lostIcon_; }
    const platform::ui::Image& Content() const { return content_; }

    static constexpr float RiseDistance = 100.0F;

private:
    void Show(Station& station, float below);
    void StopTweens();

    GameContext& context_;
    MapProjection projection_;
    platform::ui::RectTransform root_{"PackageFeedback"};
    platform::ui::Image content_{"Content"};
    platform::ui::RichText text_{"Text"};
    platform::ui::Icon lostIcon_{"LostIcon"};
    Station* station_ = nullptr;
    float heightOverStation_ = 0.0F;
    float below_ = 0.0F;
    pebblekit::TweenHandle scaleTween_;
    pebblekit::TweenHandle moveTween_;
    pebblekit::TweenHandle fadeTween_;
};

} // namespace drovenne::ui
