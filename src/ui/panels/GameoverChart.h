#pragma once

#include "data/GameContext.h"
#include "game/actions/ActionOffers.h"
#include "kit/tween/GlideRequests.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <array>
#include <span>

namespace drovenne::ui {

// The game-over card's chart of the game: for each day a pair of bars, the
// parcels delivered and the coins earned, each against its own best day,
// which the legend names. The last MaxDays days are shown, as wide as the
// chart.
class GameoverChart {
public:
    GameoverChart(GameContext& context, platform::ui::RectTransform& parent, glm::vec2 position, glm::vec2 size);

    // The bars at no height; Grow raises them to the days' values.
    void Show(std::span<const DayTally> days);
    void Grow(float seconds);

    int ShownDays() const { return shownDays_; }
    const platform::ui::Image& ParcelBar(int day) const { return parcelBars_.at(static_cast<std::size_t>(day)); }
    const platform::ui::Image& CoinBar(int day) const { return coinBars_.at(static_cast<std::size_t>(day)); }
    platform::ui::RectTransform& Root() { return root_; }

    static constexpr int MaxDays = 16;

private:
    float BarHeight(int value, int best) const;

    GameContext& context_;
    platform::ui::RectTransform root_{"GameoverChart"};
    platform::ui::Image plot_{"ChartPlot"};
    platform::ui::Icon parcelKey_{"ChartParcelKey"};
    platform::ui::Text parcelBest_{"ChartParcelBest"};
    platform::ui::RichText coinKey_{"ChartCoinKey"};
    platform::ui::Text coinBest_{"ChartCoinBest"};
    platform::ui::Text firstDay_{"ChartFirstDay"};
    platform::ui::Text lastDay_{"ChartLastDay"};
    std::array<platform::ui::Image, MaxDays> parcelBars_;
    std::array<platform::ui::Image, MaxDays> coinBars_;
    std::array<float, MaxDays> parcelHeights_{};
    std::array<float, MaxDays> coinHeights_{};
    std::array<pebblekit::TweenHandle, MaxDays * 2> tweens_;
    int shownDays_ = 0;
};

} // namespace drovenne::ui
