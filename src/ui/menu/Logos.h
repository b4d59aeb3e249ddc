#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>

namespace drovenne::ui {

// The game's logo, drawn in code: a parcel on a route between two stops,
// and the name beside it.
class GameLogo {
public:
    explicit GameLogo(platform::ui::RectTransform& parent);
    platform::ui::RectTransform& Root() { return root_; }

private:
    platform::ui::RectTransform root_{"GameLogo"};
    platform::ui::Image route_{"Route"};
    std::array<platform::ui::Image, 2> stops_;
    platform::ui::Image parcel_{"Parcel"};
    platform::ui::Image tape_{"Tape"};
    platform::ui::Image tapeAcross_{"TapeAcross"};
    platform::ui::Text name_{"Name"};
};

// The studio's logo: a small tessellation of tiles over its name.
class StudioLogo {
public:
    explicit StudioLogo(platform::ui::RectTransform& parent);
    platform::ui::RectTransform& Root() { return root_; }

private:
    platform::ui::RectTransform root_{"StudioLogo"};
    std::array<platform::ui::Image, 7> tiles_;
    platform::ui::Text name_{"Name"};
};

} // namespace drovenne::ui
