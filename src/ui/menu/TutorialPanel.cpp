/*
 * Builds the tutorial offer once in the constructor, then brings it up to date at each Refresh:
 * card scale, button slide, highlight, texts and which side buttons are enabled. A press changes
 * nothing in the panel itself; it is submitted to menus_ as a PressMenuButton request. The slide
 * works from positions recorded at the end of construction and from the time the panel has been
 * seen.
 */
#include "ui/menu/TutorialPanel.h"

#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "kit/text/Lingly.h"
#include "kit/tween/Equations.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace drovenne::ui {
namespace {

// Button i slides in from 100 units to the left of its place, i x 0.25 s
// after the panel is first seen.
constexpr float SlideFrom = -100.0F;
constexpr float SlideStagger = 0.25F;
constexpr float SlideTime = 0.5F;

} // namespace

TutorialPanel::TutorialPanel(platform::ui::RectTransform& parent, IMenuActions& menus)
    : menus_(menus),
      play_(card_, "PlayTutorial", RuntimeData::Turquoise(), Colours::Ink),
      guidebook_(card_, "Guidebook", Colours::PanelMuted, Colours::Ink),
      settings_(card_, "Settings", Colours::PanelMuted, Colours::Ink)
{
    card_.SetParent(&parent);
    card_.sizeDelta = {1000.0F, 820.0F};
    StylePanel(card_, 48.0F);
    StyleCardTitle(title_, card_, 64.0F, 200.0F, 100.0F);
    for (std::size_t i = 0; i < objectives_.size(); ++i) {
        auto& line = objectives_[i];
        line.SetParent(&card_);
        StyleText(line, 36.0F, Colours::InkSoft);
        line.anchorMin = {0.0F, 1.0F};
        line.anchorMax = {1.0F, 1.0F};
        line.pivot = {0.5F, 1.0F};
        line.sizeDelta = {-120.0F, 60.0F};
        line.anchoredPosition = {0.0F, -170.0F - 64.0F * static_cast<float>(i)};
        line.isAutoSizing = true;
        line.fontSizeMax = 36.0F;
    }
    play_.Root().AnchorAt({0.5F, 0.0F});
    play_.Root().anchoredPosition = {0.0F, 190.0F};
    play_.SetGlyph(Glyphs::Play);
    for (auto* side : {&guidebook_, &settings_}) {
        side->Root().AnchorAt({0.5F, 0.0F});
        side->Root().sizeDelta = {400.0F, 96.0F};
        // Centres 440 apart and buttons 400 wide leave a gap of 40 between the two.
        side->Root().anchoredPosition = {side == &guidebook_ ? -220.0F : 220.0F, 60.0F};
    }
    guidebook_.SetGlyph(Glyphs::Book);
    settings_.SetGlyph(Glyphs::Cog);
    close_.SetParent(&card_);
    close_.AnchorAt({1.0F, 1.0F});
    close_.sizeDelta = glm::vec2(96.0F);
    close_.anchoredPosition = {-30.0F, -30.0F};
    StyleButton(close_, Colours::PanelMuted, 48.0F);
    closeIcon_.SetParent(&close_);
    StyleIcon(closeIcon_, Glyphs::Times, Colours::Ink, 44.0F);
    // The handlers capture this, and buttons_ holds the addresses of members, so the panel has to
    // stay where it was built.
    play_.OnClick().Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::PlayTutorial}); });
    guidebook_.OnClick().Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::Guidebook}); });
    settings_.OnClick().Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::Settings}); });
    close_.OnClick.Subscribe([this] { menus_.Submit(PressMenuButton{MenuButton::CloseTutorial}); });
    // Has to come after the layout above: the slide offsets each button from the place recorded
    // here.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        restPositions_[i] = buttons_[i]->Root().anchoredPosition;
        highlight_.Add(*buttons_[i]);
    }
    highlight_.Reset(0);
}

LabelButton& TutorialPanel::Button(MenuButton button)
{
    return button == MenuButton::Guidebook ? guidebook_ : button == MenuButton::Settings ? settings_ : play_;
}

void TutorialPanel::Refresh(float dt, bool isSeen, float aspect)
{
    // An aspect of 2 gives scale 1 and 16:9 gives 1.125; from 1.6 down the cap of 1.25 holds.
    const float scale = std::min(2.0F / aspect, 1.25F);
    card_.localScale = {scale, scale, 1.0F};
    SlideButtonsIn(dt, isSeen);
    highlight_.Update(dt);
    title_.text = pebblekit::Lingly::GetLocal("TUTORIAL");
    const auto& levels = RuntimeData::LevelData().LevelConfigs();
    if (!levels.empty() && levels[0]) {
        const auto objectives = levels[0]->ObjectivesData();
        // Stops at the shorter of the two lists; a line without an objective keeps the text it
        // had.
        for (std::size_t i = 0; i < objectives_.size() && i < objectives.size(); ++i) {
            objectives_[i].text =
                "\xE2\x80\xA2 " + RuntimeData::GetObjectivesString(objectives[i].objectiveType, objectives[i].value);
        }
    }
    play_.SetLabel(pebblekit::Lingly::GetLocal("PLAY"));
    guidebook_.SetLabel(pebblekit::Lingly::GetLocal("GUIDEBOOK"));
    settings_.SetLabel(pebblekit::Lingly::GetLocal("SETTINGS"));
    guidebook_.SetEnabled(menus_.IsButtonEnabled(MenuButton::Guidebook));
    settings_.SetEnabled(menus_.IsButtonEnabled(MenuButton::Settings));
}

void TutorialPanel::SlideButtonsIn(float dt, bool isSeen)
{
    // Time stops while the panel is covered and is never set back, so the slide resumes where it
    // paused and plays once per panel.
    if (isSeen) {
        seenFor_ += dt;
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // At 0.5 s the first button has arrived (1.0), the second is halfway (0.5) and the third
        // is about to start (0.0); all are in place at 1 s.
        const float slide = std::clamp((seenFor_ - SlideStagger * static_cast<float>(i)) / SlideTime, 0.0F, 1.0F);
        const float eased = pebblekit::Equations::GetValue(slide, pebblekit::EaseType::BackEaseInOut);
        auto& button = buttons_[i]->Root();
        button.anchoredPosition = restPositions_[i] + glm::vec2(SlideFrom * (1.0F - eased), 0.0F);
        // A button stays inactive until its turn comes, so it isn't seen waiting beside its place.
        button.SetActive(slide > 0.0F);
    }
}

} // namespace drovenne::ui
