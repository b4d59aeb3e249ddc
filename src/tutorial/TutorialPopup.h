#pragma once

#include "data/Enums.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace drovenne {

// How a tutorial popup is dismissed.
enum class PopupAssistanceType {
    // By the gameplay action it asks for.
    None = 0,
    // By the button shown on it.
    Button = 1,
    // By a tap anywhere on the full-screen background panel.
    BgPanel = 2,
};

// What the hand image demonstrates.
enum class HandDemonstration {
    None = 0,
    // The destination icon dragged from its build button onto the map.
    DragToMap = 1,
    // A pulse over the second destination's build button.
    PulseAtBuildButton = 2,
    // A pulse over the button of the popup.
    PulseInPopup = 3,
};

template <> struct EnumNames<PopupAssistanceType> {
    static constexpr std::string_view typeName = "PopupAssistanceType";
    static constexpr auto names = std::to_array<std::string_view>({"None", "Button", "BgPanel"});
};
template <> struct EnumNames<HandDemonstration> {
    static constexpr std::string_view typeName = "HandDemonstration";
    static constexpr auto names =
        std::to_array<std::string_view>({"None", "DragToMap", "PulseAtBuildButton", "PulseInPopup"});
};

// What the tutorial shows on its canvas now; the interface draws it and
// animates it, the game never waits on that.
struct TutorialPopup {
    bool isShown = false;
    // The text key of the popup's text.
    std::string textKey;
    PopupAssistanceType assistance = PopupAssistanceType::None;
    // The arrow points up; otherwise the popup is mirrored to point down.
    bool isTopSideArrow = true;
    // Placement in canvas units from the canvas centre: this position plus
    // the canvas height times heightShare, unless the popup follows a target.
    glm::vec2 anchoredPosition{0.0F};
    float heightShare = 0.0F;
    // The map point the popup follows, offsetY canvas units (at aspect
    // 1.77) below it.
    std::optional<glm::vec3> followPosition;
    float offsetY = 0.0F;

    bool isBgPanelShown = false;
    bool isBgPanelClickable = false;
    bool isButtonShown = false;

    HandDemonstration hand = HandDemonstration::None;
    // The hub's range, drawn as a disc behind the drag demonstration, and
    // the map point the demonstration drags to.
    bool isRangeDiscShown = false;
    glm::vec3 rangeDiscCentre{0.0F};
    glm::vec3 dragTarget{0.0F};
    // The destination icon the drag demonstration carries.
    std::optional<DestinationPackageType> destinationIcon;
};

} // namespace drovenne
