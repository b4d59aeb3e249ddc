#pragma once

#include "platform/ui/Image.h"
#include "ui/menu/Logos.h"

#include <optional>

namespace drovenne::ui {

// The logos at start-up: the game's on the left half, the studio's on the
// right, each sliding in a little and fading up in turn; when start-up is
// done the halves part, left and right.
class SplashScreen {
public:
    explicit SplashScreen(platform::ui::RectTransform& parent);

    // splashTime: seconds since the splash began, none once it has gone;
    // hide: how far the halves have parted, 0..1.
    void Follow(std::optional<float> splashTime, float hide, float canvasWidth);

private:
    platform::ui::RectTransform root_{"Splash"};
    platform::ui::Image leftHolder_{"GameLogoHolder"};
    platform::ui::Image rightHolder_{"StudioLogoHolder"};
    platform::ui::Image gameLogoFade_{"GameLogoFade"};
    platform::ui::Image studioLogoFade_{"StudioLogoFade"};
    GameLogo gameLogo_;
    StudioLogo studioLogo_;
};

} // namespace drovenne::ui
