#pragma once

#include "game/actions/MenuOffers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <array>

namespace drovenne::ui {

// One card of the level select: the city's name over a window where its
// landmarks stand (drawn by the world pass through the gap), the high score,
// the three objectives ticked when met and the city's four kinds. A locked
// card covers the window with the stars it needs; the last card says more
// cities are coming.
class LevelCard {
public:
    static constexpr glm::vec2 Size{440.0F, 700.0F};

    LevelCard(platform::ui::RectTransform& parent, int index);
    platform::ui::Button& Root() { return root_; }
    const platform::ui::Button& Root() const { return root_; }
    // The window the landmarks show through.
    const platform::ui::RectTransform& Picture() const { return picture_; }
    void Refresh(const LevelCardOffer& offer, int starsEarned);
    bool ShowsLandmarks() const { return showsLandmarks_; }
    int Index() const { return index_; }

private:
    platform::ui::Button root_;
    platform::ui::Image header_{"Header"};
    platform::ui::Text name_{"Name"};
    platform::ui::RectTransform picture_{"Picture"};
    platform::ui::Image cover_{"PictureCover"};
    platform::ui::Icon coverIcon_{"CoverIcon"};
    platform::ui::Text coverText_{"CoverText"};
    platform::ui::Image fillBack_{"StarFillBack"};
    platform::ui::Image fill_{"StarFill"};
    platform::ui::Image body_{"Body"};
    platform::ui::RichText highScore_{"HighScore"};
    std::array<platform::ui::Icon, 3> ticks_;
    std::array<platform::ui::Text, 3> objectives_;
    std::array<platform::ui::Icon, 4> kinds_;
    bool showsLandmarks_ = false;
    int index_ = 0;
};

} // namespace drovenne::ui
