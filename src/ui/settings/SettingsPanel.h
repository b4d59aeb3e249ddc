#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/menu/LabelButton.h"
#include "ui/settings/LanguagePanel.h"
#include "ui/settings/ToggleButton.h"

#include <array>
#include <memory>

namespace drovenne::ui {

// The settings over the menus and a game: a card that slides in from the
// left over a dimmed screen, with the music, effects and vibration switches
// and the games service's button, or, behind the language button, the list
// of languages. A tap beside the card closes it, like its home button.
class SettingsPanel {
public:
    static constexpr float SlideTime = 0.5F;
    static constexpr float SwapTime = 0.3F;
    static constexpr glm::vec2 CardSize{1160.0F, 820.0F};

    SettingsPanel(platform::ui::RectTransform& parent, IMenuActions& menus);

    platform::ui::RectTransform& Root() { return root_; }
    // Follows the settings; once a frame with the real time and the canvas.
    void Refresh(float dt, glm::vec2 canvasSize);
    bool IsShown() const { return root_.IsActiveSelf(); }

    ToggleButton& Switch(SettingsSwitch which) { return *switches_[static_cast<std::size_t>(which)]; }
    platform::ui::Button& HomeButton() { return home_; }
    platform::ui::Button& LanguagesButton() { return languages_; }
    platform::ui::Button& Blocker() { return blocker_; }
    LabelButton& SignInButton() { return signIn_; }
    LanguagePanel& Languages() { return languageList_; }

private:
    struct SwitchRow {
        platform::ui::Icon icon;
        platform::ui::Text label;
    };

    void Press(const MenuAction& action);
    void FollowSlide(float dt, float travel);
    void FollowLanguages(float dt);
    void Fill();

    IMenuActions& menus_;
    platform::ui::RectTransform root_{"SettingsPanel"};
    platform::ui::Button blocker_{"Blocker"};
    platform::ui::Image card_{"SettingsCard"};
    platform::ui::Text title_{"Title"};
    platform::ui::Button home_{"Home"};
    platform::ui::Icon homeIcon_{"HomeIcon"};
    platform::ui::Button languages_{"Languages"};
    platform::ui::Icon languagesIcon_{"LanguagesIcon"};
    platform::ui::Image defaultPanel_{"Switches"};
    std::array<SwitchRow, 3> rows_;
    std::array<std::unique_ptr<ToggleButton>, 3> switches_;
    LabelButton signIn_;
    platform::ui::Image languagesPanel_{"LanguageList"};
    LanguagePanel languageList_;
    // 0 hidden to the left, 1 in place.
    float slide_ = 0.0F;
    bool wasShown_ = false;
    // 0 the switches shown, 1 the languages.
    float swap_ = 0.0F;
};

} // namespace drovenne::ui
