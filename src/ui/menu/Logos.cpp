/*
 * Draws both logos from rounded rectangles and text, with no picture files. Place does the shared
 * work of parenting, positioning and colouring a shape; the constructors call it for their shapes
 * and then lay out the name. Nothing here changes afterwards, and a logo is moved or hidden
 * through its root.
 */
#include "ui/menu/Logos.h"

#include "data/RuntimeData.h"
#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

constexpr glm::vec4 ParcelBrown{0.80F, 0.58F, 0.36F, 1.0F};
constexpr glm::vec4 TapeColour{0.95F, 0.86F, 0.62F, 1.0F};

// The position is an offset from the parent's centre, y upwards. A radius of half the size makes a
// circle, as for the stops.
void Place(platform::ui::Image& image, platform::ui::RectTransform& parent, glm::vec2 at, glm::vec2 size,
    glm::vec4 colour, float radius)
{
    image.SetParent(&parent);
    image.AnchorAt({0.5F, 0.5F});
    image.anchoredPosition = at;
    image.sizeDelta = size;
    image.colour = colour;
    image.cornerRadius = radius;
}

} // namespace

GameLogo::GameLogo(platform::ui::RectTransform& parent)
{
    root_.SetParent(&parent);
    root_.sizeDelta = {900.0F, 260.0F};
    // The mark on the left: a route joining two stops, a parcel riding it.
    Place(route_, root_, {-300.0F, -30.0F}, {220.0F, 14.0F}, Colours::Ink, 7.0F);
    // The stops lie 110 either side of the route's middle, so the 220-unit bar ends at their
    // centres.
    Place(stops_[0], root_, {-410.0F, -30.0F}, {56.0F, 56.0F}, RuntimeData::Red(), 28.0F);
    Place(stops_[1], root_, {-190.0F, -30.0F}, {56.0F, 56.0F}, RuntimeData::Turquoise(), 28.0F);
    Place(parcel_, root_, {-300.0F, 32.0F}, {104.0F, 92.0F}, ParcelBrown, 14.0F);
    parcel_.hasShadow = true;
    // A child of the parcel, so the offset is from the parcel's centre and the tape moves with it.
    Place(tape_, parcel_, {0.0F, 0.0F}, {22.0F, 92.0F}, TapeColour, 0.0F);
    Place(tapeAcross_, parcel_, {0.0F, 16.0F}, {104.0F, 16.0F}, TapeColour, 0.0F);
    name_.SetParent(&root_);
    StyleText(name_, 150.0F, Colours::Ink);
    name_.text = "Drovenne";
    // The name fills what the mark leaves on the right.
    name_.anchorMin = {0.0F, 0.0F};
    name_.anchorMax = {1.0F, 1.0F};
    name_.anchoredPosition = {190.0F, 0.0F};
    name_.sizeDelta = {-380.0F, 0.0F};
    name_.isAutoSizing = true;
    name_.fontSizeMax = 150.0F;
}

StudioLogo::StudioLogo(platform::ui::RectTransform& parent)
{
    root_.SetParent(&parent);
    root_.sizeDelta = {700.0F, 320.0F};
    // Seven tiles laid as a hexagon: one in the middle, six around it.
    constexpr std::array<glm::vec2, 7> at{{{0.0F, 0.0F}, {-64.0F, 0.0F}, {64.0F, 0.0F}, {-32.0F, 56.0F}, {32.0F, 56.0F},
        {-32.0F, -56.0F}, {32.0F, -56.0F}}};
    constexpr std::array<glm::vec4, 3> colours{RuntimeData::Turquoise(), Colours::Sun, RuntimeData::Red()};
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        // The lift of 70 puts the lowest tiles' bottom edge at -10, clear of the name, whose top
        // is at -60.
        Place(tiles_[i], root_, at[i] + glm::vec2(0.0F, 70.0F), {54.0F, 48.0F}, colours[i % colours.size()], 12.0F);
    }
    name_.SetParent(&root_);
    StyleText(name_, 64.0F, Colours::InkSoft);
    name_.text = "T E S S E L W I C K";
    name_.anchorMin = {0.0F, 0.0F};
    name_.anchorMax = {1.0F, 0.0F};
    name_.pivot = {0.5F, 0.0F};
    name_.sizeDelta = {0.0F, 90.0F};
    name_.anchoredPosition = {0.0F, 10.0F};
}

} // namespace drovenne::ui
