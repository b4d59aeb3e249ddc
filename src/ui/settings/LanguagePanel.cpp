/*
 * Lays out one button per language in a centred grid and tints the label of the one in use. A
 * press only raises ChooseEvent; the tint follows menus_.Language(), read anew in Refresh, so a
 * choice shows once the menus report it. Each button has a highlight_ value at the same index,
 * which moves in a straight line and is eased only when Colour turns it into a colour.
 */
#include "ui/settings/LanguagePanel.h"

#include "data/RuntimeData.h"
#include "kit/tween/Equations.h"
#include "ui/UiStyle.h"

#include <algorithm>
#include <array>
#include <string>

namespace drovenne::ui {
namespace {

constexpr int Columns = 3;
constexpr glm::vec2 ButtonSize{340.0F, 70.0F};
constexpr glm::vec2 Gap{24.0F, 12.0F};

// Each language as its speakers name it, in the order of the list.
constexpr auto Labels = std::to_array<std::string_view>({"English", "العربية", "简体中文", "Dansk", "Nederlands",
    "Suomi", "Français", "Deutsch", "हिन्दी", "Bahasa Indonesia", "Italiano", "日本語", "한국어", "Português (Portugal)",
    "Português (Brasil)", "Русский", "Español", "Türkçe", "ไทย", "Tiếng Việt"});
// Labels is indexed by the enum's value, so a new language needs its label at the matching place;
// this catches a wrong count but not a wrong order.
static_assert(Labels.size() == pebblekit::LanguageTypeCount);

} // namespace

std::string_view LanguagePanel::LanguageLabel(pebblekit::LanguageType language)
{
    const auto i = static_cast<std::size_t>(language);
    return i < Labels.size() ? Labels[i] : std::string_view();
}

LanguagePanel::LanguagePanel(platform::ui::RectTransform& parent, IMenuActions& menus) : menus_(menus)
{
    // Rounds up: 20 languages in 3 columns give 22 / 3 = 7 rows, the last with two buttons.
    const int rows = (pebblekit::LanguageTypeCount + Columns - 1) / Columns;
    const glm::vec2 grid{
        Columns * ButtonSize.x + (Columns - 1) * Gap.x, static_cast<float>(rows) * ButtonSize.y + (rows - 1) * Gap.y};
    for (int i = 0; i < pebblekit::LanguageTypeCount; ++i) {
        const auto language = static_cast<pebblekit::LanguageType>(i);
        auto button =
            std::make_unique<LabelButton>(parent, std::string(LanguageLabel(language)), Colours::Ink, Colours::White);
        const int column = i % Columns;
        const int row = i / Columns;
        button->Root().AnchorAt({0.5F, 0.5F});
        button->Root().sizeDelta = ButtonSize;
        // x runs right and y down from the grid's top left: on the 1068 wide grid the columns sit
        // at -364, 0 and 364.
        button->Root().anchoredPosition = {
            -grid.x * 0.5F + ButtonSize.x * (static_cast<float>(column) + 0.5F) + Gap.x * static_cast<float>(column),
            grid.y * 0.5F - ButtonSize.y * (static_cast<float>(row) + 0.5F) - Gap.y * static_cast<float>(row)};
        button->SetLabel(std::string(LanguageLabel(language)));
        button->OnClick().Subscribe([this, language] { ChooseEvent.Raise(language); });
        buttons_.push_back(std::move(button));
    }
    highlight_.assign(buttons_.size(), 0.0F);
}

void LanguagePanel::ShowChosenImmediately()
{
    const auto chosen = static_cast<std::size_t>(menus_.Language());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        highlight_[i] = i == chosen ? 1.0F : 0.0F;
        Colour(i);
    }
}

void LanguagePanel::Refresh(float dt)
{
    const auto chosen = static_cast<std::size_t>(menus_.Language());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const float step = dt / FadeTime;
        // A dt of 0.06 gives a step of 0.2, so a full fade takes five such frames.
        highlight_[i] = i == chosen ? std::min(1.0F, highlight_[i] + step) : std::max(0.0F, highlight_[i] - step);
        Colour(i);
    }
}

void LanguagePanel::Colour(std::size_t index)
{
    const float eased = pebblekit::Equations::GetValue(highlight_[index], pebblekit::EaseType::EaseInOut);
    buttons_[index]->SetColour(Colours::Ink, Colours::White + (RuntimeData::Turquoise() - Colours::White) * eased);
}

} // namespace drovenne::ui
