/*
 * Draws up to sixteen pairs of bars from reused images, in two steps. Show picks the days, writes
 * the legend and day labels, places the bars at zero height and stores their target heights; Grow
 * then tweens the bars up to those heights. Parcels and coins are scaled separately, so the
 * tallest bar of each series fills the plot whatever the amounts.
 */
#include "ui/panels/GameoverChart.h"

#include "data/RuntimeData.h"
#include "kit/tween/StopTween.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

constexpr float LegendHeight = 70.0F;
constexpr float AxisHeight = 56.0F;
constexpr float LabelSize = 36.0F;
constexpr glm::vec4 PlotColour{0.96F, 0.97F, 0.98F, 1.0F};

// Leaves the pivot to AnchorAt, so a caller that needs another one sets it after this call, as is
// done for coinBest_.
void PlaceLabel(platform::ui::Text& text, platform::ui::RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
    glm::vec2 size, platform::ui::HorizontalAlignment alignment)
{
    text.SetParent(&parent);
    text.AnchorAt(anchor);
    text.anchoredPosition = position;
    text.sizeDelta = size;
    text.fontSize = LabelSize;
    text.colour = Colours::InkSoft;
    text.horizontalAlignment = alignment;
}

} // namespace

GameoverChart::GameoverChart(
    GameContext& context, platform::ui::RectTransform& parent, glm::vec2 position, glm::vec2 size)
    : context_(context)
{
    root_.SetParent(&parent);
    root_.AnchorAt({0.5F, 1.0F});
    root_.anchoredPosition = position;
    root_.sizeDelta = size;

    // The legend: each series' mark and its best day.
    parcelKey_.SetParent(&root_);
    parcelKey_.AnchorAt({0.0F, 1.0F});
    parcelKey_.sizeDelta = {56.0F, LegendHeight};
    parcelKey_.glyph = Glyphs::Cube;
    parcelKey_.colour = RuntimeData::Turquoise();
    parcelKey_.fontSize = 36.0F;
    PlaceLabel(parcelBest_, root_, {0.0F, 1.0F}, {64.0F, 0.0F}, {size.x * 0.5F - 70.0F, LegendHeight},
        platform::ui::HorizontalAlignment::Left);
    coinKey_.SetParent(&root_);
    coinKey_.AnchorAt({0.5F, 1.0F});
    coinKey_.pivot = {0.0F, 1.0F};
    coinKey_.sizeDelta = {56.0F, LegendHeight};
    coinKey_.text = CoinSprite;
    coinKey_.fontSize = 40.0F;
    PlaceLabel(coinBest_, root_, {0.5F, 1.0F}, {64.0F, 0.0F}, {size.x * 0.5F - 70.0F, LegendHeight},
        platform::ui::HorizontalAlignment::Left);
    coinBest_.pivot = {0.0F, 1.0F};

    plot_.SetParent(&root_);
    plot_.anchorMin = {0.0F, 0.0F};
    plot_.anchorMax = {1.0F, 1.0F};
    plot_.pivot = {0.5F, 0.0F};
    plot_.anchoredPosition = {0.0F, AxisHeight};
    // Stretched anchors make this an amount taken off the root's size: a chart 500 high leaves 500
    // - (70 + 56 + 10) = 364 for the plot, standing on the axis labels.
    plot_.sizeDelta = {0.0F, -(LegendHeight + AxisHeight + 10.0F)};
    plot_.colour = PlotColour;
    plot_.cornerRadius = 16.0F;

    PlaceLabel(
        firstDay_, root_, {0.0F, 0.0F}, glm::vec2(0.0F), {200.0F, AxisHeight}, platform::ui::HorizontalAlignment::Left);
    PlaceLabel(
        lastDay_, root_, {1.0F, 0.0F}, glm::vec2(0.0F), {200.0F, AxisHeight}, platform::ui::HorizontalAlignment::Right);

    for (int i = 0; i < MaxDays; ++i) {
        for (platform::ui::Image* bar :
            {&parcelBars_[static_cast<std::size_t>(i)], &coinBars_[static_cast<std::size_t>(i)]}) {
            bar->SetParent(&plot_);
            // Anchored to the plot's lower left corner, so Show can give x from the left edge and
            // height alone makes a bar rise.
            bar->AnchorAt({0.0F, 0.0F});
            bar->cornerRadius = 6.0F;
            bar->SetActive(false);
        }
        parcelBars_[static_cast<std::size_t>(i)].colour = RuntimeData::Turquoise();
        coinBars_[static_cast<std::size_t>(i)].colour = Colours::Sun;
    }
}

// Gives a value's share of the plot height, less 20 units kept free at the top. With a plot of 364
// the room is 344, so 5 against a best of 8 gives 215. Negative values count as 0, and a best of 0
// gives flat bars instead of a division by zero.
float GameoverChart::BarHeight(int value, int best) const
{
    const float room = plot_.sizeDelta.y + root_.sizeDelta.y - 20.0F;
    return best > 0 ? room * static_cast<float>(std::max(value, 0)) / static_cast<float>(best) : 0.0F;
}

void GameoverChart::Show(std::span<const DayTally> days)
{
    // With 20 days the first 4 are dropped, and the labels below read 5 and 20.
    const std::size_t skipped = days.size() > MaxDays ? days.size() - MaxDays : 0;
    const auto shown = days.subspan(skipped);
    shownDays_ = static_cast<int>(shown.size());
    int bestParcels = 0;
    int bestCoins = 0;
    // Only the days shown compete for best; a higher one among those dropped is left out of both
    // legend and scale.
    for (const DayTally& day : shown) {
        bestParcels = std::max(bestParcels, day.delivered);
        bestCoins = std::max(bestCoins, day.coinsEarned);
    }
    parcelBest_.text = std::to_string(bestParcels);
    coinBest_.text = std::to_string(bestCoins);
    firstDay_.text = shown.empty() ? std::string() : std::to_string(skipped + 1);
    // A single day is labelled on the left only, and no days clear both labels.
    lastDay_.text = shown.size() > 1 ? std::to_string(days.size()) : std::string();

    // A short game's few days get wider bars, up to a fifth of the chart.
    const float width = root_.sizeDelta.x;
    // In a chart 620 wide, up to five days get slots of 124 and sixteen get 38.75. Three days
    // therefore fill the left 372 and leave the rest empty. The floor of five also covers an empty
    // list.
    const float slot = width / static_cast<float>(std::max(shownDays_, 5));
    const float barWidth = slot * 0.36F;
    for (int i = 0; i < MaxDays; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Each day owns two neighbouring handles, parcels at the even index and coins at the odd.
        // They are stopped for hidden days too, since a tween left from an earlier Grow would go
        // on resizing its bar.
        pebblekit::StopTween(tweens_[at * 2]);
        pebblekit::StopTween(tweens_[at * 2 + 1]);
        const bool isShown = i < shownDays_;
        parcelBars_[at].SetActive(isShown);
        coinBars_[at].SetActive(isShown);
        if (!isShown) {
            continue;
        }
        const float x = slot * (static_cast<float>(i) + 0.5F);
        // The pair meets around the slot's middle with a gap of 4: in a slot of 124 the first
        // parcel bar ends at 60 and the coin bar starts at 64.
        parcelBars_[at].pivot = {1.0F, 0.0F};
        parcelBars_[at].anchoredPosition = {x - 2.0F, 0.0F};
        parcelBars_[at].sizeDelta = {barWidth, 0.0F};
        coinBars_[at].pivot = {0.0F, 0.0F};
        coinBars_[at].anchoredPosition = {x + 2.0F, 0.0F};
        coinBars_[at].sizeDelta = {barWidth, 0.0F};
        parcelHeights_[at] = BarHeight(shown[at].delivered, bestParcels);
        coinHeights_[at] = BarHeight(shown[at].coinsEarned, bestCoins);
    }
}

// Needs Show first, for the heights and the number of days; before it there is nothing to grow.
// Each day starts 0.03 s after the one before, so sixteen days take 0.45 s longer than the given
// time.
void GameoverChart::Grow(float seconds)
{
    for (int i = 0; i < shownDays_; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float delay = static_cast<float>(i) * 0.03F;
        tweens_[at * 2] = pebblekit::GlideRtSize(context_.Tweens(), parcelBars_[at],
            {parcelBars_[at].sizeDelta.x, parcelHeights_[at]}, seconds, pebblekit::EaseType::EaseOut, delay);
        tweens_[at * 2 + 1] = pebblekit::GlideRtSize(context_.Tweens(), coinBars_[at],
            {coinBars_[at].sizeDelta.x, coinHeights_[at]}, seconds, pebblekit::EaseType::EaseOut, delay);
    }
}

} // namespace drovenne::ui
