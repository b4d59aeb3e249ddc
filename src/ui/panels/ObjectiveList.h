#pragma once

#include "platform/ui/Icon.h"
#include "platform/ui/Text.h"

#include <array>

namespace drovenne {
struct LevelConfig;
} // namespace drovenne

namespace drovenne::ui {

// The three objectives of the running game's level, one a line, each with
// the tick it shows once met; lines not met are dimmed.
class ObjectiveList {
public:
    // Lines from the top of the parent down, left-aligned at x.
    ObjectiveList(platform::ui::RectTransform& parent, float x, float top, float width);

    // The texts of the level's objectives, none met.
    void Fill(const LevelConfig& level);
    void SetMet(int index, bool isMet);
    bool IsMet(int index) const;

    const platform::ui::Text& Line(int index) const { return lines_.at(static_cast<std::size_t>(index)).text; }
    platform::ui::Icon& Tick(int index) { return lines_.at(static_cast<std::size_t>(index)).tick; }

    static constexpr float LineHeight = 64.0F;
    static constexpr float DimmedAlpha = 0.75F;

private:
    struct ObjectiveLine {
        platform::ui::Text text{"Objective"};
        platform::ui::Icon tick{"ObjectiveTick"};
    };
    std::array<ObjectiveLine, 3> lines_;
};

} // namespace drovenne::ui
