#pragma once

#include "game/actions/MenuOffers.h"
#include "kit/text/LanguageType.h"
#include "platform/core/Event.h"
#include "ui/menu/LabelButton.h"

#include <memory>
#include <string_view>
#include <vector>

namespace drovenne::ui {

// Every language by its own name, the chosen one's label in turquoise; a
// newly chosen label fades to turquoise as the last one fades to white.
class LanguagePanel {
public:
    static constexpr float FadeTime = 0.3F;

    LanguagePanel(platform::ui::RectTransform& parent, IMenuActions& menus);

    // A language's button was pressed.
    platform::Event<pebblekit::LanguageType> ChooseEvent;

    // The language's own name for itself.
    static std::string_view LanguageLabel(pebblekit::LanguageType language);

    // Follows the chosen language; once a frame with the real time.
    void Refresh(float dt);
    void ShowChosenImmediately();
    LabelButton& Button(pebblekit::LanguageType language) { return *buttons_[static_cast<std::size_t>(language)]; }

private:
    void Colour(std::size_t index);

    IMenuActions& menus_;
    std::vector<std::unique_ptr<LabelButton>> buttons_;
    // 0 white, 1 turquoise, per button.
    std::vector<float> highlight_;
};

} // namespace drovenne::ui
