#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Text.h"

#include <glm/vec4.hpp>

#include <string>

namespace drovenne::ui {

// A rounded menu button with a label and, optionally, an icon before it.
// A button of a feature still to come is shown greyed and takes no press.
class LabelButton {
public:
    LabelButton(platform::ui::RectTransform& parent, std::string name, glm::vec4 colour, glm::vec4 ink);

    platform::ui::Button& Root() { return button_; }
    const platform::ui::Button& Root() const { return button_; }
    platform::Event<>& OnClick() { return button_.OnClick; }
    void SetLabel(const std::string& text) { label_.text = text; }
    void SetGlyph(const char* glyph);
    void SetEnabled(bool isEnabled);
    // The fill, for switches that show their state.
    void SetColour(glm::vec4 colour, glm::vec4 ink);
    // 0 at rest, 1 highlighted: a little larger and lighter.
    void SetHighlight(float amount);

private:
    void ApplyFill();

    platform::ui::Button button_;
    platform::ui::Icon icon_;
    platform::ui::Text label_;
    glm::vec4 colour_;
    float highlight_ = 0.0F;
};

} // namespace drovenne::ui
