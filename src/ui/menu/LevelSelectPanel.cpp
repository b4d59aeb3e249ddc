/*
 * Shows the level cards as a sliding row that follows the menus' state. Clicks, arrows and the
 * wheel only submit actions; none of them moves a card. Refresh reads the current card back,
 * glides the row's offset towards it and derives each card's place and size from that offset, then
 * updates the arrows, the count and the tutorial switch. The cards are made once, in the
 * constructor, from the card count at that time.
 */
#include "ui/menu/LevelSelectPanel.h"

#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "ui/UiStyle.h"

#include <algorithm>
#include <cmath>

namespace drovenne::ui {
namespace {

constexpr float ScrollRate = 10.0F; // the carousel closes this share of the gap a second
// The scale of a card one spacing or more from the middle.
constexpr float SideScale = 0.86F;
// The tutorial switch when on, as the environment panel's switches.

void RoundButton(platform::ui::Button& button, platform::ui::Icon& icon, const char* glyph, float size)
{
    button.sizeDelta = glm::vec2(size);
    // A corner radius of half the side turns the square into a circle.
    StyleButton(button, Colours::Panel, size * 0.5F);
    icon.SetParent(&button);
    StyleIcon(icon, glyph, Colours::Ink, size * 0.42F);
}

} // namespace

// The tutorial switch takes root_ as its parent while the members are being built, so root_ has to
// stay declared before it.
LevelSelectPanel::LevelSelectPanel(platform::ui::RectTransform& parent, IMenuActions& menus)
    : menus_(menus), tutorialToggle_(root_, "TutorialToggle", Colours::Panel, Colours::Ink)
{
    root_.SetParent(&parent);
    root_.Stretch();
    home_.SetParent(&root_);
    home_.AnchorAt({0.0F, 1.0F});
    home_.anchoredPosition = {40.0F, -40.0F};
    RoundButton(home_, homeIcon_, Glyphs::Home, 110.0F);
    home_.OnClick.Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::Home}); });

    unlockedPill_.SetParent(&root_);
    unlockedPill_.AnchorAt({0.5F, 1.0F});
    unlockedPill_.sizeDelta = {300.0F, 96.0F};
    unlockedPill_.anchoredPosition = {0.0F, -47.0F};
    StylePanel(unlockedPill_, 48.0F);
    unlockedIcon_.SetParent(&unlockedPill_);
    StyleIcon(unlockedIcon_, "\xEF\x80\x85", Colours::Sun, 44.0F); // U+F005 star
    unlockedIcon_.anchorMin = {0.0F, 0.0F};
    unlockedIcon_.anchorMax = {0.0F, 1.0F};
    unlockedIcon_.pivot = {0.0F, 0.5F};
    unlockedIcon_.sizeDelta = {80.0F, 0.0F};
    unlockedIcon_.anchoredPosition = {24.0F, 0.0F};
    unlocked_.SetParent(&unlockedPill_);
    StyleText(unlocked_, 44.0F);
    unlocked_.anchoredPosition = {40.0F, 0.0F};
    unlocked_.sizeDelta = {-110.0F, 0.0F};

    content_.SetParent(&root_);
    content_.AnchorAt({0.5F, 0.5F});
    content_.sizeDelta = glm::vec2(0.0F);
    content_.anchoredPosition = {0.0F, -50.0F};
    for (int i = 0; i < menus_.CardCount(); ++i) {
        // Held by pointer so a card keeps its address when the vector grows; its parts refer to
        // their parents by address.
        cards_.push_back(std::make_unique<LevelCard>(content_, i));
        cards_.back()->Root().OnClick.Subscribe([this, i] { menus_.Submit(ChooseLevelCard{i}); });
    }
    for (auto* arrow : {&left_, &right_}) {
        const bool isRight = arrow == &right_;
        arrow->SetParent(&root_);
        arrow->AnchorAt({isRight ? 1.0F : 0.0F, 0.5F});
        arrow->anchoredPosition = {isRight ? -40.0F : 40.0F, -50.0F};
        RoundButton(
            *arrow, isRight ? rightIcon_ : leftIcon_, isRight ? Glyphs::ChevronRight : Glyphs::ChevronLeft, 100.0F);
        arrow->OnClick.Subscribe([this, isRight] { Scroll(isRight ? 1 : -1); });
    }
    tutorialToggle_.Root().AnchorAt({0.5F, 0.0F});
    tutorialToggle_.Root().sizeDelta = {360.0F, 96.0F};
    tutorialToggle_.Root().anchoredPosition = {0.0F, 50.0F};
    tutorialToggle_.SetGlyph(Glyphs::Check);
    tutorialToggle_.OnClick().Subscribe([this] { menus_.Submit(SetTutorialToggle{!menus_.IsTutorialToggleOn()}); });
}

// Stops at both ends and submits nothing when the target is already current: with 6 cards, a step
// right from card 5 clamps back to 5.
void LevelSelectPanel::Scroll(int by)
{
    const int to = std::clamp(menus_.CurrentCard() + by, 0, menus_.CardCount() - 1);
    if (to != menus_.CurrentCard()) {
        menus_.Submit(ScrollLevelCards{to});
    }
}

void LevelSelectPanel::Wheel(float notches)
{
    if (notches != 0.0F) {
        // Only the sign counts, so three notches in one call still move one card. Positive notches
        // go back towards the first.
        Scroll(notches > 0.0F ? -1 : 1);
    }
}

void LevelSelectPanel::Refresh(float dt, float aspect)
{
    // The coming-soon card at the end is left out of the total.
    unlocked_.text = std::to_string(menus_.UnlockedLevels()) + " / " + std::to_string(menus_.CardCount() - 1);
    // A narrower canvas spreads the cards further: the spacing is 360 at an aspect of 2.5, 450 at
    // 2, and from 1.6 down it stays at 562.5.
    const float spacing = CardSpacing * std::min(2.0F / aspect, 1.25F);
    const int current = menus_.CurrentCard();
    // The row moves left to centre a later card: card 2 at spacing 450 needs -900. A frame of
    // 0.016 s closes 16% of the gap; the cap at 1 keeps a frame longer than 0.1 s from
    // overshooting.
    const float target = -static_cast<float>(current) * spacing;
    // The first showing puts the carousel in place; later ones glide.
    contentX_ = isPlaced_ ? contentX_ + (target - contentX_) * std::min(1.0F, dt * ScrollRate) : target;
    isPlaced_ = true;
    const int stars = menus_.StarsEarned();
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        LevelCard& card = *cards_[i];
        const float x = static_cast<float>(i) * spacing + contentX_;
        card.Root().anchoredPosition = {x, 0.0F};
        // Distance from the middle in spacings. Half a spacing away the scale is 1 - 0.14 * 0.5 =
        // 0.93, so cards grow and shrink as they glide.
        const float away = std::min(1.0F, std::abs(x) / spacing);
        card.Root().localScale = glm::vec3(1.0F - (1.0F - SideScale) * away);
        card.Refresh(menus_.Card(static_cast<int>(i)), stars);
    }
    left_.SetActive(current > 0);
    right_.SetActive(current < menus_.CardCount() - 1);
    tutorialToggle_.Root().SetActive(menus_.IsTutorialToggleShown());
    tutorialToggle_.SetColour(menus_.IsTutorialToggleOn() ? RuntimeData::Turquoise() : Colours::Panel, Colours::Ink);
    tutorialToggle_.SetLabel(pebblekit::Lingly::GetLocal("TUTORIAL"));
}

} // namespace drovenne::ui
