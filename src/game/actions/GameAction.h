#pragma once

#include "data/Enums.h"
#include "data/GridIndex.h"

#include <glm/vec3.hpp>
#include <optional>
#include <variant>

namespace drovenne {

// What a build button buys.
enum class BuildKind { Destination = 0, Hub = 1, CoinGenerator = 2 };

struct BuildChoice {
    BuildKind kind = BuildKind::Destination;
    // Only for a destination.
    DestinationPackageType type = DestinationPackageType::House1;

    friend bool operator==(const BuildChoice&, const BuildChoice&) = default;
};

// Every change a player makes to a running game. Map points are on the
// ground plane, where the finger holds the station (already raised above
// the finger), so a recorded game replays under any camera.

// A build button is pressed: the new station appears at the map point, or
// under the pointer when none is given, and the same finger drags it on.
struct PressBuildButton {
    BuildChoice choice;
    std::optional<glm::vec3> at;
};
// A press on the map while a station is being placed or edited: the finger
// takes hold of it.
struct PressMap {
    glm::vec3 at{0.0F};
};
// The holding finger moved to a map point.
struct DragStep {
    glm::vec3 at{0.0F};
};
// The finger is lifted.
struct Release { };
// The tick under the station being placed or edited.
struct Confirm { };
// The cross (or put back) under the station being placed or edited.
struct Cancel { };
// A tap on the placed station whose node is at the index; whatever was
// selected before is let go first.
struct Select {
    GridIndex at;
};
// The selection is let go, kept as it stands.
struct Deselect { };
// An upgrade of the selected station.
struct Upgrade {
    ConnectedStationUpgradeType type = ConnectedStationUpgradeType::Storage;
};
// Pause, play or fast forward.
struct SetTimeScale {
    GameplayTimeScaleState state = GameplayTimeScaleState::Play;
};
// The pause button of the upper bar, which also holds the music, opens the
// pause panel; off is the panel's Resume.
struct PauseButton {
    bool isPause = true;
};
// A tap on the coin train of the map's railway at this position in its list.
struct TapTrain {
    int railway = 0;
};
// The game is left for a new game of the same level (the restart buttons of
// the pause panel and the game-over card), behind the scene cover.
struct RestartGame { };
// The game is left for the level select (the home buttons).
struct GoHome { };
// The settings button of the pause panel.
struct OpenSettings { };
// The game-over button: the card with the game's score and stars comes.
struct GameoverConfirm { };
// The player's answer to the rating prompt.
struct RatingButton {
    RatingButtonType button = RatingButtonType::Later;
};

// A tap on the tutorial's background panel, which dismisses its popup.
struct TapTutorialPanel { };
// The button on the tutorial's popup.
struct PressTutorialButton { };

using GameAction = std::variant<PressBuildButton, PressMap, DragStep, Release, Confirm, Cancel, Select, Deselect,
    Upgrade, SetTimeScale, PauseButton, TapTrain, RestartGame, GoHome, OpenSettings, GameoverConfirm, RatingButton,
    TapTutorialPanel, PressTutorialButton>;

// Whether the action is a press on a panel rather than on the game itself;
// the pause button switched off is the pause panel's Resume.
inline bool IsPanelAction(const GameAction& action)
{
    const auto* pause = std::get_if<PauseButton>(&action);
    return (pause != nullptr && !pause->isPause) || std::holds_alternative<RestartGame>(action) ||
        std::holds_alternative<GoHome>(action) || std::holds_alternative<OpenSettings>(action) ||
        std::holds_alternative<GameoverConfirm>(action) || std::holds_alternative<RatingButton>(action);
}

} // namespace drovenne
