/*
 * Shows a short-lived item over a station, as a coin amount or a warning icon on a coloured pill.
 * ShowCoins and ShowLost set the content and its width, then Show places it and starts three
 * tweens. The tweens move, scale and fade content_ inside root_, while Update moves and scales
 * root_ to follow the station, so the two never write the same transform. The end of the move
 * tween frees the item and raises DoneEvent.
 */
#include "ui/gameplay/PackageFeedback.h"

#include "data/RuntimeData.h"
#include "kit/tween/StopTween.h"
#include "map/stations/CoinGenerator.h"
#include "ui/UiStyle.h"
#include "ui/gameplay/StationOffsets.h"

#include <algorithm>
#include <string>

namespace drovenne::ui {
namespace {

constexpr float ContentHeight = 52.0F;
constexpr float Gap = 12.0F;

} // namespace

PackageFeedback::PackageFeedback(GameContext& context, platform::ui::RectTransform& parent, MapProjection projection)
    : context_(context), projection_(std::move(projection))
{
    root_.SetParent(&parent);
    root_.AnchorAt({0.5F, 0.5F});
    root_.sizeDelta = glm::vec2(0.0F);
    root_.SetActive(false);

    // A soft dark pill keeps the white text readable over a light map; its
    // alpha fades the whole item.
    content_.SetParent(&root_);
    content_.AnchorAt({0.5F, 0.5F});
    content_.sizeDelta = {150.0F, ContentHeight};
    content_.cornerRadius = ContentHeight * 0.5F;
    content_.isGroupAlpha = true;
    text_.SetParent(&content_);
    StyleText(text_, 32.0F, Colours::White);
    lostIcon_.SetParent(&content_);
    StyleIcon(lostIcon_, Glyphs::Warning, Colours::White, 30.0F);
}

// The move callback captures this and the tweens drive content_, so none may outlive the item.
PackageFeedback::~PackageFeedback() { StopTweens(); }

void PackageFeedback::StopTweens()
{
    StopTween(scaleTween_);
    StopTween(moveTween_);
    StopTween(fadeTween_);
}

void PackageFeedback::ShowCoins(Station& station, int amount, float below)
{
    text_.text = "+ " + CoinText(amount);
    text_.SetActive(true);
    lostIcon_.SetActive(false);
    content_.colour = Colours::Feedback;
    // The width grows by 19 for each digit: 5 coins give 107, 250 coins give 145.
    content_.sizeDelta.x = 88.0F + 19.0F * static_cast<float>(std::to_string(amount).size());
    Show(station, below);
}

void PackageFeedback::ShowLost(Station& station, float below)
{
    text_.SetActive(false);
    lostIcon_.SetActive(true);
    content_.colour = RuntimeData::Red();
    // As wide as it is high, with a corner radius of half the height, the pill becomes a circle.
    content_.sizeDelta.x = ContentHeight;
    Show(station, below);
}

void PackageFeedback::Show(Station& station, float below)
{
    // A showing that is still running must end first, or its tweens would go on driving content_
    // and its callback would end the new one.
    StopTweens();
    station_ = &station;
    heightOverStation_ = StationUIOffset(station);
    if (dynamic_cast<const CoinGenerator*>(&station) != nullptr) {
        heightOverStation_ -= 40.0F;
    }

    below_ = std::max(below, 0.0F);
    // The content's centre starts half its height plus the gap above `below`: 43 gives 43 + 12 +
    // 26 = 81, and it rises to 181.
    const float start = below_ + Gap + ContentHeight * 0.5F;
    content_.anchoredPosition = {0.0F, start};
    content_.localScale = glm::vec3(0.0F, 0.0F, 1.0F);
    content_.colour.a = 1.0F;
    root_.SetActive(true);
    // Places the root at once, so the item is not drawn where the last showing left it.
    Update();

    scaleTween_ =
        pebblekit::GlideRtScale(context_.Tweens(), content_, glm::vec2(1.0F), 0.5F, pebblekit::EaseType::BackEaseOut);
    // The move waits 0.25 s and ends at 1.0 s, after the scale (0.5 s) and the fade (0.925 s), so
    // its callback can clean up for all three.
    moveTween_ = pebblekit::GlideRtMove(context_.Tweens(), content_, {0.0F, start + RiseDistance}, 0.75F,
        pebblekit::EaseType::EaseInOut, 0.25F, [this] {
            moveTween_.reset();
            scaleTween_.reset();
            fadeTween_.reset();
            station_ = nullptr;
            root_.SetActive(false);
            // Raised last, when the item is already free, so a handler can show it again.
            DoneEvent.Raise(*this);
        });
    fadeTween_ =
        pebblekit::GlideColorAlpha(context_.Tweens(), content_, 0.0F, 0.425F, pebblekit::EaseType::Linear, 0.5F);
}

void PackageFeedback::Update()
{
    if (station_ == nullptr) {
        return;
    }
    // Scaled as the gauge it rises over, so it clears it. Near the upper bar
    // it starts lower, over the gauge, where it is seen.
    const float scale = projection_.FloatingScale(StorageGauge::CountTextSize);
    // The height from the station's point to the content's top at its start, which PointOver keeps
    // under the upper bar.
    const float reach = (below_ + Gap + ContentHeight) * scale;
    root_.anchoredPosition = projection_.PointOver(station_->Position(), heightOverStation_, reach);
    root_.localScale = glm::vec3(glm::vec2(scale), 1.0F);
}

} // namespace drovenne::ui

namespace drovenne::ui {

void PackageFeedback::Stop()
{
    StopTweens();
    station_ = nullptr;
    root_.SetActive(false);
}

} // namespace drovenne::ui
