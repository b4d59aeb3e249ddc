#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace drovenne::ui {

// A rounded button of a panel with an icon before its label.
struct LabelledButton {
    explicit LabelledButton(const std::string& name) : button(name), icon(name + "Icon"), label(name + "Text") { }

    // Placed in the parent at the anchor point, filled with colour; the ink
    // colours the icon and the label. No glyph leaves the label alone.
    void Build(platform::ui::RectTransform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
        glm::vec4 colour, glm::vec4 ink, const char* glyph);
    // A button the game does not offer now shows faded and takes no press.
    void SetOffered(bool isOffered);

    platform::ui::Button button;
    platform::ui::Icon icon;
    platform::ui::Text label;
};

} // namespace drovenne::ui
