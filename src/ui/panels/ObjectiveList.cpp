/*
 * Keeps three rows of a tick beside a text, placed once by the constructor and reused from level
 * to level. Fill writes the texts and clears the ticks, and SetMet then marks the rows. Whether a
 * row is met is stored only as its tick's active state, which IsMet reads back.
 */
#include "ui/panels/ObjectiveList.h"

#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "ui/UiStyle.h"

namespace drovenne::ui {
namespace {

constexpr float TextSize = 40.0F;
constexpr float TickWidth = 56.0F;

} // namespace

ObjectiveList::ObjectiveList(platform::ui::RectTransform& parent, float x, float top, float width)
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        ObjectiveLine& line = lines_[i];
        // With the top at -250 the rows sit at -250, -314 and -378.
        const float y = top - static_cast<float>(i) * LineHeight;
        // The tick stands just before the text's first letter.
        line.tick.SetParent(&parent);
        line.tick.AnchorAt({0.5F, 1.0F});
        line.tick.pivot = {0.0F, 0.5F};
        line.tick.anchoredPosition = {x, y};
        line.tick.sizeDelta = {TickWidth, LineHeight};
        line.tick.glyph = Glyphs::Check;
        line.tick.colour = RuntimeData::Turquoise();
        line.tick.fontSize = 36.0F;
        line.text.SetParent(&parent);
        line.text.AnchorAt({0.5F, 1.0F});
        line.text.pivot = {0.0F, 0.5F};
        line.text.anchoredPosition = {x + TickWidth, y};
        line.text.sizeDelta = {width - TickWidth, LineHeight};
        line.text.fontSize = TextSize;
        line.text.isAutoSizing = true;
        line.text.fontSizeMax = TextSize;
        line.text.colour = Colours::Ink;
        line.text.horizontalAlignment = platform::ui::HorizontalAlignment::Left;
    }
}

void ObjectiveList::Fill(const LevelConfig& level)
{
    const auto objectives = level.ObjectivesData();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // A level with fewer than three objectives leaves the remaining rows blank; a fourth one
        // would not be shown.
        lines_[i].text.text = i < objectives.size()
            ? RuntimeData::GetObjectivesString(objectives[i].objectiveType, objectives[i].value)
            : std::string();
        // Marks left from the level before are cleared here, so a caller sets its own after Fill.
        SetMet(static_cast<int>(i), false);
    }
}

void ObjectiveList::SetMet(int index, bool isMet)
{
    // An index outside 0 to 2 makes at() throw, a negative one too, since the cast turns it into a
    // huge number.
    ObjectiveLine& line = lines_.at(static_cast<std::size_t>(index));
    line.tick.SetActive(isMet);
    line.text.colour.a = isMet ? 1.0F : DimmedAlpha;
}

bool ObjectiveList::IsMet(int index) const { return lines_.at(static_cast<std::size_t>(index)).tick.IsActiveSelf(); }

} // namespace drovenne::ui
