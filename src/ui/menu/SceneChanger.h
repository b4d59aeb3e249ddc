#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>

#include <array>

namespace drovenne::ui {

// The full-screen cover between screens: two halves that meet in the
// middle, with parcels marching along the screen's diagonal while it is
// closed, one slot a second, in at one corner and out at the other.
class SceneChanger {
public:
    static constexpr int ParcelCount = 4;

    explicit SceneChanger(platform::ui::RectTransform& parent);

    // closedness: 0 open, 1 closed; time: seconds, for the parcels.
    void Follow(float closedness, float time, glm::vec2 canvasSize);

private:
    platform::ui::RectTransform root_{"SceneChanger"};
    platform::ui::Image leftPart_{"LeftPart"};
    platform::ui::Image rightPart_{"RightPart"};
    platform::ui::RectTransform loading_{"Loading"};
    std::array<platform::ui::Image, 15> track_;
    std::array<platform::ui::Image, ParcelCount> parcels_;
    std::array<platform::ui::Image, ParcelCount> tapes_;
    platform::ui::Text label_{"LoadingText"};
};

} // namespace drovenne::ui
