/*
 * Translates game actions to "act" script commands and back. ActionCommand picks the branch by the
 * type the action holds, and ActionOfCommand picks it by the "action" name, then checks the
 * members and builds the action. The two are mirror images: action names, member names and the
 * build kind table have to agree, or a recorded command will not read back. Errors in a command
 * are thrown as a ScenarioError carrying its line.
 */
#include "game/ActionScript.h"

#include "game/ScenarioJson.h"

#include "platform/core/JsonText.h"

#include <array>
#include <cmath>
#include <string>

namespace drovenne {

using nlohmann::ordered_json;

namespace {

// Indexed by the BuildKind value when writing, while Kind turns the index back into the value when
// reading. The order must therefore follow the enumerators.
constexpr std::array<const char*, 3> kBuildKindNames{"Destination", "Hub", "CoinGenerator"};

// The three numbers become a JSON array. Widening a float to the double that JSON stores is exact,
// so no bits are lost here.
ordered_json PointJson(glm::vec3 point) { return {point.x, point.y, point.z}; }

// Far beyond the map and any view of it, and well inside what a grid index
// computed from the point can hold.
constexpr double kMaxPointCoordinate = 1000.0;

// Reads and checks the "point" member. The shape is checked first, so the loop can index three
// elements without a further test.
glm::vec3 Point(const ordered_json& command, int line)
{
    const std::string expected = "point must be a map point [x, y, z], each from -1000 to 1000";
    const auto point = command.find("point");
    if (point == command.end() || !point->is_array() || point->size() != 3) {
        throw ScenarioError(line, expected);
    }
    glm::vec3 out(0.0F);
    for (glm::length_t i = 0; i < 3; ++i) {
        const ordered_json& value = (*point)[static_cast<std::size_t>(i)];
        // Written as a negated <= so that a NaN, for which every such comparison is false, is
        // refused too. 1000 and -1000 pass, 1000.5 does not.
        if (!value.is_number() || !(std::abs(value.get<double>()) <= kMaxPointCoordinate)) {
            throw ScenarioError(line, expected + ", not " + EchoedJson(*point));
        }
        // A value that began as a float returns to the same float, which is what lets a recorded
        // point replay unchanged.
        out[i] = static_cast<float>(value.get<double>());
    }
    return out;
}

// The match is exact, including case: "Hub" gives index 1 and so the enumerator with value 1,
// while "hub" is an error that lists the accepted names.
BuildKind Kind(const CommandReader& reader, int line)
{
    const std::string name = reader.String("kind");
    for (std::size_t i = 0; i < kBuildKindNames.size(); ++i) {
        if (name == kBuildKindNames[i]) {
            return static_cast<BuildKind>(i);
        }
    }
    throw ScenarioError(line, "kind is Destination, Hub or CoinGenerator, not " + platform::QuotedText(name));
}

} // namespace

// Tests the alternatives one after another. A new action type needs a branch here and one in
// ActionOfCommand; without the branch here its command would leave with no "action" member.
ordered_json ActionCommand(const GameAction& action)
{
    ordered_json command{{"cmd", "act"}};
    if (const auto* press = std::get_if<PressBuildButton>(&action)) {
        command["action"] = "PressBuildButton";
        command["kind"] = kBuildKindNames[static_cast<std::size_t>(press->choice.kind)];
        // The type is written for a destination alone, because ActionOfCommand accepts that member
        // for no other kind.
        if (press->choice.kind == BuildKind::Destination) {
            command["type"] = EnumName(press->choice.type);
        }
        // The point is optional in the action but required when reading, so a press without one is
        // written at the origin.
        command["point"] = PointJson(press->at.value_or(glm::vec3(0.0F)));
    } else if (const auto* pressMap = std::get_if<PressMap>(&action)) {
        command["action"] = "PressMap";
        command["point"] = PointJson(pressMap->at);
    } else if (const auto* step = std::get_if<DragStep>(&action)) {
        command["action"] = "DragStep";
        command["point"] = PointJson(step->at);
    } else if (std::holds_alternative<Release>(action)) {
        command["action"] = "Release";
    } else if (std::holds_alternative<Confirm>(action)) {
        command["action"] = "Confirm";
    } else if (std::holds_alternative<Cancel>(action)) {
        command["action"] = "Cancel";
    } else if (const auto* select = std::get_if<Select>(&action)) {
        command["action"] = "Select";
        command["at"] = IndexJson(select->at);
    } else if (std::holds_alternative<Deselect>(action)) {
        command["action"] = "Deselect";
    } else if (const auto* upgrade = std::get_if<Upgrade>(&action)) {
        command["action"] = "Upgrade";
        command["type"] = EnumName(upgrade->type);
    } else if (const auto* scale = std::get_if<SetTimeScale>(&action)) {
        command["action"] = "SetTimeScale";
        command["state"] = EnumName(scale->state);
    } else if (const auto* pause = std::get_if<PauseButton>(&action)) {
        command["action"] = "PauseButton";
        // Written for both states, although reading takes a missing "on" as true.
        command["on"] = pause->isPause;
    } else if (const auto* train = std::get_if<TapTrain>(&action)) {
        command["action"] = "TapTrain";
        command["railway"] = train->railway;
    } else if (std::holds_alternative<RestartGame>(action)) {
        command["action"] = "RestartGame";
    } else if (std::holds_alternative<GoHome>(action)) {
        command["action"] = "GoHome";
    } else if (std::holds_alternative<OpenSettings>(action)) {
        command["action"] = "OpenSettings";
    } else if (std::holds_alternative<GameoverConfirm>(action)) {
        command["action"] = "GameoverConfirm";
    } else if (const auto* rating = std::get_if<RatingButton>(&action)) {
        command["action"] = "RatingButton";
        command["button"] = EnumName(rating->button);
    } else if (std::holds_alternative<TapTutorialPanel>(action)) {
        command["action"] = "TapTutorialPanel";
    } else if (std::holds_alternative<PressTutorialButton>(action)) {
        command["action"] = "PressTutorialButton";
    }
    return command;
}

// Each branch names the members its action may carry before it reads the remaining ones, so a
// misspelt or surplus member is an error instead of being ignored.
GameAction ActionOfCommand(const ordered_json& command, int line)
{
    const CommandReader reader(command, line);
    const std::string name = reader.String("action");
    if (name == "PressBuildButton") {
        // The kind is read before the member check because it decides whether "type" is allowed.
        const BuildKind kind = Kind(reader, line);
        if (kind == BuildKind::Destination) {
            reader.Only({"action", "kind", "type", "point"});
            // Braced initialisers are evaluated left to right, so a bad type is reported before a
            // bad point.
            return PressBuildButton{{kind, reader.Enum<DestinationPackageType>("type")}, Point(command, line)};
        }
        reader.Only({"action", "kind", "point"});
        // The choice is given its kind alone; its type keeps the default, as it has no meaning for
        // a hub or a coin generator.
        return PressBuildButton{{kind}, Point(command, line)};
    }
    // Both actions carry a single point, so they share the reading and differ in the type built at
    // the end.
    if (name == "PressMap" || name == "DragStep") {
        reader.Only({"action", "point"});
        const glm::vec3 at = Point(command, line);
        return name == "PressMap" ? GameAction{PressMap{at}} : GameAction{DragStep{at}};
    }
    if (name == "Select") {
        reader.Only({"action", "at"});
        return Select{reader.Index("at")};
    }
    if (name == "Upgrade") {
        reader.Only({"action", "type"});
        return Upgrade{reader.Enum<ConnectedStationUpgradeType>("type")};
    }
    if (name == "SetTimeScale") {
        reader.Only({"action", "state"});
        return SetTimeScale{reader.Enum<GameplayTimeScaleState>("state")};
    }
    if (name == "PauseButton") {
        reader.Only({"action", "on"});
        return PauseButton{reader.OptionalBool("on", true)};
    }
    if (name == "TapTrain") {
        reader.Only({"action", "railway"});
        // The bounds keep the number well inside an int before the cast.
        return TapTrain{static_cast<int>(reader.Number("railway", 0.0, 1000.0))};
    }
    if (name == "RatingButton") {
        reader.Only({"action", "button"});
        return RatingButton{reader.Enum<RatingButtonType>("button")};
    }
    // The actions below carry no data, so a "Confirm" with a "point" is refused here. An unknown
    // action with extra members is also stopped here, before its name is looked at.
    reader.Only({"action"});
    if (name == "Release") {
        return Release{};
    }
    if (name == "Confirm") {
        return Confirm{};
    }
    if (name == "Cancel") {
        return Cancel{};
    }
    if (name == "Deselect") {
        return Deselect{};
    }
    if (name == "RestartGame") {
        return RestartGame{};
    }
    if (name == "GoHome") {
        return GoHome{};
    }
    if (name == "OpenSettings") {
        return OpenSettings{};
    }
    if (name == "GameoverConfirm") {
        return GameoverConfirm{};
    }
    if (name == "TapTutorialPanel") {
        return TapTutorialPanel{};
    }
    if (name == "PressTutorialButton") {
        return PressTutorialButton{};
    }
    // Reached when no name matched. The list in the message is kept by hand and needs each new
    // action name added.
    throw ScenarioError(line,
        "action is one of PressBuildButton, PressMap, DragStep, Release, Confirm, Cancel, Select, Deselect, Upgrade, "
        "SetTimeScale, PauseButton, TapTrain, RestartGame, GoHome, OpenSettings, GameoverConfirm, RatingButton, "
        "TapTutorialPanel, PressTutorialButton, not " +
            platform::QuotedText(name));
}

} // namespace drovenne
