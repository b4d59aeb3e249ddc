/*
 * Draws the cover between screens from two inputs, how far it is closed and a running time. The
 * constructor builds the tree once and leaves it hidden; Follow then works out the positions from
 * its arguments alone, keeping no clock of its own. Closedness moves the halves, while the time
 * drives the parcels, which show only at full closure.
 */
#include "ui/menu/SceneChanger.h"

#include "kit/text/Lingly.h"
#include "kit/tween/Equations.h"
#include "ui/UiStyle.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace drovenne::ui {
namespace {

constexpr glm::vec4 CoverColour{0.16F, 0.20F, 0.28F, 1.0F};
constexpr glm::vec4 TrackColour{0.30F, 0.36F, 0.46F, 1.0F};
constexpr glm::vec4 ParcelColour{0.80F, 0.58F, 0.36F, 1.0F};
constexpr glm::vec4 TapeColour{0.95F, 0.86F, 0.62F, 1.0F};
constexpr float StepTime = 1.0F;
constexpr float MarchTime = 0.3F;

// The five slots along the diagonal: off one corner, near the middle on
// either side of it, the middle, and off the other corner.
std::array<glm::vec2, 5> Slots(glm::vec2 canvas)
{
    const glm::vec2 a(-canvas.x * 0.5F, canvas.y * 0.5F);
    const glm::vec2 b(canvas.x * 0.5F, -canvas.y * 0.5F);
    const float near = 150.0F;
    // The outer slots lie a quarter past the corners, so parcels start and end out of sight. On a
    // 1920 by 1080 canvas the first is at (-1200, 675), 240 units beyond the side, and a parcel is
    // only 84 wide.
    return {1.25F * a, near * glm::normalize(a), glm::vec2(0.0F), near * glm::normalize(b), 1.25F * b};
}

} // namespace

SceneChanger::SceneChanger(platform::ui::RectTransform& parent)
{
    root_.SetParent(&parent);
    root_.Stretch();
    for (auto* part : {&leftPart_, &rightPart_}) {
        part->SetParent(&root_);
        const float x = part == &leftPart_ ? 0.0F : 0.5F;
        part->anchorMin = {x, 0.0F};
        part->anchorMax = {x + 0.5F, 1.0F};
        part->sizeDelta = {2.0F, 0.0F}; // a hair wider, so no seam shows
        part->colour = CoverColour;
        part->isRaycastTarget = true;
    }
    loading_.SetParent(&root_);
    loading_.Stretch();
    for (auto& dot : track_) {
        dot.SetParent(&loading_);
        dot.sizeDelta = glm::vec2(18.0F);
        dot.cornerRadius = 9.0F;
        dot.colour = TrackColour;
    }
    for (int i = 0; i < ParcelCount; ++i) {
        auto& parcel = parcels_[static_cast<std::size_t>(i)];
        parcel.SetParent(&loading_);
        parcel.sizeDelta = {84.0F, 74.0F};
        parcel.cornerRadius = 12.0F;
        parcel.colour = ParcelColour;
        auto& tape = tapes_[static_cast<std::size_t>(i)];
        tape.SetParent(&parcel);
        tape.sizeDelta = {18.0F, 74.0F};
        tape.colour = TapeColour;
    }
    label_.SetParent(&loading_);
    StyleText(label_, 40.0F, Colours::White);
    label_.anchorMin = {0.0F, 0.0F};
    label_.anchorMax = {1.0F, 0.0F};
    label_.pivot = {0.5F, 0.0F};
    label_.sizeDelta = {0.0F, 80.0F};
    label_.anchoredPosition = {0.0F, 60.0F};
    root_.SetActive(false);
}

void SceneChanger::Follow(float closedness, float time, glm::vec2 canvasSize)
{
    root_.SetActive(closedness > 0.0F);
    if (closedness <= 0.0F) {
        return;
    }
    const float shut = pebblekit::Equations::GetValue(closedness, pebblekit::EaseType::EaseInOut);
    // Each half is about half a canvas wide but travels a full one, so at a shut of 0.5 it is
    // still about at its outer edge and the visible closing takes the second half of the curve.
    leftPart_.anchoredPosition.x = -canvasSize.x * (1.0F - shut);
    rightPart_.anchoredPosition.x = canvasSize.x * (1.0F - shut);
    // The parcels and their track show once the halves have met.
    loading_.SetActive(closedness >= 1.0F);
    const auto slots = Slots(canvasSize);
    for (std::size_t i = 0; i < track_.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(track_.size() - 1);
        track_[i].anchoredPosition = slots[0] + (slots[4] - slots[0]) * t;
    }
    // Each second every parcel moves on one slot; the one leaving comes back
    // in at the first corner.
    const float steps = time / StepTime;
    const float whole = std::floor(steps);
    // The move takes the first 0.3 s of each second and the parcel rests for the remainder: at a
    // time of 2.15 the fraction 0.15 gives 0.5, the middle of the move.
    const float march = pebblekit::Equations::GetValue(
        std::clamp((steps - whole) * StepTime / MarchTime, 0.0F, 1.0F), pebblekit::EaseType::EaseInOut);
    for (int i = 0; i < ParcelCount; ++i) {
        // Slots 0 to 3 are starting points, so slot + 1 stays within the five; this needs a time
        // that is not negative. In the third second parcel 3 goes from slot 1 to slot 2.
        const int slot = (i + static_cast<int>(whole)) % ParcelCount;
        const glm::vec2 from = slots[static_cast<std::size_t>(slot)];
        const glm::vec2 to = slots[static_cast<std::size_t>(slot + 1)];
        parcels_[static_cast<std::size_t>(i)].anchoredPosition = from + (to - from) * march;
    }
    label_.text = pebblekit::Lingly::GetLocal("LOADING");
}

} // namespace drovenne::ui
