/*
 * Plays a script of JSON commands, one to a line, and writes dumps of the state as JSON. Run reads
 * the lines, ExecuteLine parses them, and Execute picks the handler, which submits actions and
 * runs frames. The session is the current game and the flow is the menus around it; either can
 * exist without the other. What is played outside a script command goes to the record, if one is
 * set, as commands that replay it, with the frames in between as advance commands.
 */
#include "game/ScenarioRunner.h"

#include "data/DataError.h"
#include "data/GameplayData.h"
#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "game/ActionScript.h"
#include "game/GameSession.h"
#include "game/GameplayController.h"
#include "game/NetworkView.h"
#include "game/ParcelLedger.h"
#include "game/PointerActions.h"
#include "game/ScenarioJson.h"
#include "map/MapSaveData.h"
#include "map/grid/ConnectionNode.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/CoinGenerator.h"
#include "map/stations/Connection.h"
#include "map/stations/Destination.h"
#include "map/stations/Package.h"
#include "platform/core/JsonText.h"
#include "platform/core/Rounding.h"
#include "platform/store/DeviceStore.h"
#include "tutorial/ITutorialController.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <istream>
#include <ostream>
#include <set>

namespace drovenne {

using nlohmann::ordered_json;

namespace {

// The level's hubs appear one by one; input opens with the last. No level
// takes this long.
constexpr float kMaxLevelSetupSeconds = 10.0F;

// A command is a few members; a resumed game carries a whole saved game on
// its line, far below these bounds.
constexpr platform::JsonLimits kScriptLimits{32, 256};
// This is 4194304 bytes; shifting back by 20 bits gives the 4 that the error message shows.
constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20U;

// The next line into line, without its newline; false at the end. A line
// longer than kMaxLineBytes is refused before it is all read.
bool ReadScriptLine(std::istream& script, std::string& line, int number)
{
    // Reading byte by byte from the stream's buffer lets the length be tested before each byte is
    // kept. A line of exactly kMaxLineBytes passes, because its newline is seen before the length
    // test.
    line.clear();
    std::streambuf& text = *script.rdbuf();
    for (int c = text.sbumpc(); c != std::char_traits<char>::eof(); c = text.sbumpc()) {
        if (c == '\n') {
            return true;
        }
        if (line.size() == kMaxLineBytes) {
            throw ScenarioError(number, "longer than " + std::to_string(kMaxLineBytes >> 20U) + " MB");
        }
        line.push_back(static_cast<char>(c));
    }
    // Reading the buffer directly does not touch the stream's state, so the end is noted here. A
    // last line without a newline still counts as a line, and the call after it finds nothing and
    // returns false.
    script.setstate(std::ios::eofbit);
    return !line.empty();
}

std::string IndexText(GridIndex index) { return "[" + std::to_string(index.x) + ", " + std::to_string(index.y) + "]"; }

bool IsRegistered(const MapController& map, const Station& station)
{
    // A station counts as registered when the map's lookup by its node leads back to this same
    // station. One without a node, or whose node leads to another station, does not.
    const ConnectionNode* node = station.StationConnectionNode();
    return node != nullptr && map.AllStationConnectionNodes(*node) == &station;
}

bool IsInStationList(const MapController& map, const Station& station)
{
    // The lists are held in locals so that begin and end below come from the same sequence.
    const auto network = map.NetworkStations();
    const auto standalone = map.NonNetworkStations();
    return std::find(network.begin(), network.end(), &station) != network.end() ||
        std::find(standalone.begin(), standalone.end(), &station) != standalone.end();
}

ordered_json ParcelJson(const StationPackageData& parcel)
{
    return {{"kind", EnumName(parcel.DestinationPackageType())}, {"origin", EnumName(parcel.OriginStationType())},
        {"distance", parcel.TotalDistanceTravelled()}};
}

// Dump asks for the parcels of the network's connections but leaves them out for the current
// station's provisional ones, which get only their route and speed. Both end stations must exist,
// since they are read without a test.
ordered_json ConnectionJson(const Connection& connection, bool isWithParcels)
{
    ordered_json path = ordered_json::array();
    for (const Node* node : connection.Path()) {
        path.push_back(IndexJson(node->Index()));
    }
    ordered_json out{{"from", IndexJson(StationIndex(*connection.StartStation()))},
        {"to", IndexJson(StationIndex(*connection.EndStation()))}, {"path", std::move(path)},
        {"speed", RoundedNumber(connection.Speed())}};
    if (isWithParcels) {
        // Game seconds since each direction last took a parcel.
        out["acceptTimers"] = {RoundedNumber(connection.PackageAcceptedElapsedTime()),
            RoundedNumber(connection.ReversePackageAcceptedElapsedTime())};
        ordered_json parcels = ordered_json::array();
        for (const Package* package : connection.PackagesOnConnection()) {
            ordered_json parcel = ParcelJson(*package->StationPackageData());
            parcel["reverse"] = package->IsMovingReverse();
            parcel["progress"] = RoundedNumber(package->CurrentPackageT());
            parcels.push_back(std::move(parcel));
        }
        out["parcels"] = std::move(parcels);
    }
    return out;
}

// The position is passed in because it depends on the caller: Dump gives listed stations their own
// index, but the current station the cell of the map's target position.
ordered_json StationJson(const Station& station, GridIndex at)
{
    ordered_json out{{"kind", StationKindName(station)}, {"type", StationTypeName(station)}, {"at", IndexJson(at)}};
    if (const auto* connected = dynamic_cast<const ConnectedStations*>(&station)) {
        out["storageCapacity"] = connected->StorageCapacity();
        out["storageUpgrades"] = connected->StorageUpgrades();
        out["connectionSpeedLevel"] = connected->ConnectionSpeedLevel();
        out["averageDelay"] = RoundedNumber(connected->AverageDelay());
    }
    out["costMultiplier"] = station.CostMultiplier();
    out["addTime"] = RoundedNumber(station.StationAddTime());
    // The cast is repeated so that the cost and add time stand between the storage members and the
    // package list; ordered_json writes members in the order they were added.
    if (const auto* connected = dynamic_cast<const ConnectedStations*>(&station)) {
        ordered_json packages = ordered_json::array();
        for (const StationPackageDataPtr& parcel : connected->AllPackages()) {
            packages.push_back(ParcelJson(*parcel));
        }
        out["packages"] = std::move(packages);
        ordered_json neighbours = ordered_json::array();
        // A connected station that lacks either node still gets the neighbours member, as an empty
        // array, so readers of a dump can count on finding it.
        if (const ConnectionNode* node = connected->StationConnectionNode();
            node != nullptr && connected->StationNode()) {
            for (const ConnectionNode* neighbour : node->GetConnectionsKeys()) {
                neighbours.push_back(IndexJson(neighbour->Index()));
            }
        }
        out["neighbours"] = std::move(neighbours);
    }
    return out;
}

// The script command that replays a menu action.
ordered_json MenuActionCommand(const MenuAction& action)
{
    // The names written here have to match what Execute and MenuCommand read, or a record would
    // not replay. Switch actions write only the member they change, and MenuCommand acts on which
    // members are present.
    if (const auto* press = std::get_if<PressMenuButton>(&action)) {
        return {{"cmd", "menu"}, {"button", EnumName(press->button)}};
    }
    if (const auto* choose = std::get_if<ChooseLevelCard>(&action)) {
        return {{"cmd", "card"}, {"index", choose->index}};
    }
    if (const auto* scroll = std::get_if<ScrollLevelCards>(&action)) {
        return {{"cmd", "scroll"}, {"index", scroll->index}};
    }
    if (const auto* change = std::get_if<SetEnvironmentSwitch>(&action)) {
        return {
            {"cmd", "environment"}, {change->which == EnvironmentSwitch::NightView ? "night" : "rain", change->isOn}};
    }
    if (const auto* change = std::get_if<SetSettingsSwitch>(&action)) {
        return {{"cmd", "settings"}, {EnumName(change->which), change->isOn}};
    }
    if (const auto* choose = std::get_if<ChooseLanguage>(&action)) {
        return {{"cmd", "language"}, {"language", pebblekit::LanguageName(choose->language)}};
    }
    if (const auto* toggle = std::get_if<SetTutorialToggle>(&action)) {
        return {{"cmd", "tutorialToggle"}, {"on", toggle->isOn}};
    }
    // What is left after the cases above is written as the back key.
    return {{"cmd", "back"}};
}

} // namespace

// Problems echo what the script holds: kept to one short line whatever it is.
ScenarioError::ScenarioError(int lineNumber, const std::string& text)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + platform::OneLineText(text, 400)),
      line(lineNumber),
      problem(platform::OneLineText(text, 400))
{
}

ScenarioRunner::ScenarioRunner(std::ostream& output, SessionSetup sessionSetup)
    : out(output), setup(sessionSetup), refusals(&std::cerr)
{
    // With the store filled in here, later code reads gamesInProgress without testing it for null.
    if (setup.gamesInProgress == nullptr) {
        // The player's kept records hold their game in progress too.
        setup.gamesInProgress =
            setup.records != nullptr ? static_cast<IGameInProgressStore*>(setup.records) : &memoryGames;
    }
}

// Needs a running session. Execute turns away commands that need a game when there is none.
GameActions& ScenarioRunner::Actions() { return session->Controller().Actions(); }

// Callers use the result to decide whether to go on with a gesture, as Place does before dragging.
// In a strict script a refusal stops the run with a ScenarioError; otherwise it is noted in the
// refusals stream, apart from the dumps, and the script continues.
bool ScenarioRunner::Submit(const GameAction& action, const std::string& name)
{
    const Refusal refusal = Actions().Submit(action);
    if (refusal == Refusal::Allowed) {
        return true;
    }
    const std::string reason = name + " refused: " + std::string(RefusalText(refusal));
    if (isStrict) {
        throw ScenarioError(lineNumber, reason);
    }
    *refusals << "script line " << lineNumber << ": " << reason << '\n';
    return false;
}

ScenarioRunner::~ScenarioRunner()
{
    // The ledger refers to the session's map, so it goes before the game is reset.
    ledger.reset();
    if (session) {
        session->Controller().ResetGameplay();
    }
}

void ScenarioRunner::Run(std::istream& script)
{
    std::string line;
    // Blank lines are skipped but still numbered, so the numbers in problems match the lines of
    // the script.
    for (int number = 1; ReadScriptLine(script, line, number); ++number) {
        // The carriage return is in the set so that an empty line with Windows line endings counts
        // as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        ExecuteLine(line, number);
    }
}

void ScenarioRunner::ExecuteLine(const std::string& line, int number)
{
    ordered_json command;
    try {
        command = platform::ParseOrderedJsonText(line, kScriptLimits);
    } catch (const platform::JsonTextError& e) {
        // A problem inside a nested value is reported with its path in front; one that concerns
        // the whole line has an empty path.
        throw ScenarioError(number, e.Path().empty() ? e.Problem() : e.Path() + ": " + e.Problem());
    }
    try {
        // A ScenarioError thrown by a handler passes through the catch below unchanged, since it
        // already names its line and is not one of the library's exceptions.
        Execute(command, number);
    } catch (const nlohmann::json::exception& e) {
        // A member of the wrong type met where the library reads it.
        throw ScenarioError(number, platform::OneLineText(JsonErrorText(e)));
    }
}

void ScenarioRunner::Execute(const ordered_json& command, int number)
{
    // What the command does is recorded as the command itself.
    struct Executing {
        bool& flag;
        explicit Executing(bool& f) : flag(f) { flag = true; }
        // Clearing the flag in the destructor also covers a command that throws; otherwise later
        // play would be taken for the command's own and left out of the record.
        ~Executing() { flag = false; }
        Executing(const Executing&) = delete;
        Executing& operator=(const Executing&) = delete;
    } executing(isExecuting);
    lineNumber = number;
    // The reader checks that the command is an object with a name before anything is recorded or
    // run.
    const CommandReader reader(command, number);
    const std::string name = reader.CommandName();
    const bool isMenuCommand = name == "boot" || name == "menu" || name == "card" || name == "scroll" ||
        name == "environment" || name == "back" || name == "settings" || name == "language" || name == "tutorialToggle";
    // Starting, dumping and advancing also work with only the menus up. The remaining names,
    // unknown ones included, need a game.
    const bool needsGame = name != "start" && name != "dump" && name != "advance" && !isMenuCommand;
    if (!session && !flow && name != "start" && name != "boot") {
        throw ScenarioError(number, "no game yet: the first command is start (or boot)");
    }
    // The flow is set whenever this throws: the test above lets only start and boot through
    // without a session or flow, and neither of those needs a game.
    if (needsGame && !session) {
        throw ScenarioError(
            number, name + " needs a game; the screen shows " + std::string(EnumName(flow->CurrentScreen())));
    }
    if (record != nullptr) {
        // Frames played since the last entry are written before the command, so the record keeps
        // the order in which things happened.
        FinishRecord();
        ordered_json recorded = command;
        // A start records the night and rain it begins with, and a resume
        // the game it resumes, so the record replays them wherever it runs.
        if (name == "start" && !command.value("resume", false)) {
            recorded["night"] = command.value("night", setup.environment.isNightView);
            recorded["rain"] = command.value("rain", setup.environment.isWeather);
        } else if (name == "start" && !command.contains("game")) {
            // A command that already carries its game is recorded as it stands. If nothing is
            // stored, no game is added, and Resume then reports that.
            if (const auto stored = setup.gamesInProgress->MAPSAVE_DATA()) {
                recorded["game"] = stored->ToJson();
            }
        }
        *record << recorded.dump() << '\n';
    }
    if (name == "start") {
        Start(command);
    } else if (name == "boot") {
        Boot(command);
    } else if (isMenuCommand) {
        MenuCommand(name, command);
    } else if (name == "advance") {
        Advance(command);
    } else if (name == "place") {
        Place(command);
    } else if (name == "confirm") {
        reader.Only({});
        Submit(Confirm{}, name);
    } else if (name == "cancel") {
        reader.Only({});
        Submit(Cancel{}, name);
    } else if (name == "deselect") {
        reader.Only({});
        Submit(Deselect{}, name);
    } else if (name == "select") {
        Select(command);
    } else if (name == "drag") {
        Drag(command);
    } else if (name == "upgrade") {
        Upgrade(command);
    } else if (name == "timescale") {
        TimeScale(command);
    } else if (name == "pause") {
        Pause(command);
    } else if (name == "train") {
        TapTrain(command);
    } else if (name == "panel") {
        PressPanel(command);
    } else if (name == "tutorial") {
        TutorialTap(command);
    } else if (name == "act") {
        const GameAction action = ActionOfCommand(command, number);
        Submit(action, command.value("action", "act"));
    } else if (name == "press" || name == "move" || name == "release" || name == "tap") {
        Touch(name, command);
    } else if (name == "pinch") {
        Pinch(command);
    } else if (name == "dump") {
        reader.Only({});
        out << Dump().dump() << '\n';
    } else if (name == "save") {
        reader.Only({});
        // As when the window loses focus.
        session->Controller().TrySaveGame();
    } else {
        throw ScenarioError(number,
            "unknown command " + platform::QuotedText(name) +
                " (start, boot, menu, card, scroll, environment, back, advance, place, confirm, cancel, select, "
                "deselect, drag, upgrade, timescale, pause, train, panel, tutorial, act, press, move, release, tap, "
                "pinch, dump, save)");
    }
    // The command may have built stations or connections, so they are watched before the next
    // command runs frames. There is no ledger while only the menus are up.
    if (ledger) {
        ledger->Sync();
    }
}

// Makes the menus on first use and returns the same ones from then on. The records and services
// filled in here stay in setup, so games started later share them.
GameController& ScenarioRunner::EnsureFlow()
{
    if (flow) {
        return *flow;
    }
    if (setup.records == nullptr) {
        memoryStore = std::make_unique<platform::DeviceStore>(platform::DeviceStore::InMemory);
        memoryRecords = std::make_unique<KeptRecords>(*memoryStore, std::nullopt);
        setup.records = &memoryRecords->Progress();
        setup.gamesInProgress = setup.records;
        // The in-memory services come in as a pair. If the caller supplied either one, both are
        // left as they were given.
        if (setup.services.social == nullptr && setup.services.achievements == nullptr) {
            setup.services.social = &memoryRecords->Social();
            setup.services.achievements = &memoryRecords->Achievements();
        }
    }
    // Headless, the shipped pages are only named, never opened.
    const auto openPage = [this](const std::string& page) {
        return pageOpener ? pageOpener(page) : OpenedPage{page, false};
    };
    pebblekit::IRadio& radio = setup.sound.radio != nullptr ? *setup.sound.radio : nullRadio;
    flow = std::make_unique<GameController>(*setup.records, static_cast<IGameHost&>(*this), openPage, radio);
    flow->Menu().SetHaptics(setup.services.haptics);
    flow->Settings().SetHaptics(setup.services.haptics);
    // Without a screen there is no MenuUI, and Frame skips it. Menu commands still work, because
    // SubmitMenu goes to the flow directly.
    if (setup.hasScreen) {
        menuUI = std::make_unique<MenuUI>(*flow);
        menuUI->SetScreenSize(setup.screenSize);
    }
    // A game under the settings takes input again when they have gone.
    flowSubscriptions.Add(flow->Settings().CommonUIHiddenEvent, [this] {
        // The menus outlive single games, so the session is looked up when the event comes and may
        // be missing.
        if (session) {
            session->Controller().CommonUIHidden();
        }
    });
    // The player's presses on the menus are recorded as the commands that
    // replay them.
    flow->AppliedEvent.Subscribe([this](const MenuAction& action) {
        // An action caused by a script command is left out, because Execute has already recorded
        // the command itself.
        if (!isExecuting && record != nullptr) {
            FinishRecord();
            *record << MenuActionCommand(action).dump() << '\n';
        }
    });
    return *flow;
}

void ScenarioRunner::SetTouchSource(platform::ITouchSource* source)
{
    // The source is kept as well as passed on: NewSession hands it to later games, and PassToMenus
    // reads touches from it.
    deviceTouches = source;
    if (session) {
        session->SetTouchSource(source);
    }
}

void ScenarioRunner::SetPageOpener(MenuController::PageOpener opener) { pageOpener = std::move(opener); }

void ScenarioRunner::Boot(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({});
    // A running game is ended first, so boot may stand anywhere in a script. Menus made earlier
    // are reused.
    EndGame();
    EnsureFlow().Boot();
}

void ScenarioRunner::MenuCommand(const std::string& name, const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    if (name == "menu") {
        reader.Only({"button"});
        SubmitMenu(PressMenuButton{reader.Enum<MenuButton>("button")}, "menu " + reader.String("button"));
    } else if (name == "card" || name == "scroll") {
        reader.Only({"index"});
        // The range is checked while the value is still a double, so the conversion to int cannot
        // overflow.
        const int index = static_cast<int>(reader.Number("index", 0.0, 1000.0));
        if (name == "card") {
            SubmitMenu(ChooseLevelCard{index}, "card " + std::to_string(index));
        } else {
            SubmitMenu(ScrollLevelCards{index}, "scroll " + std::to_string(index));
        }
    } else if (name == "environment") {
        reader.Only({"night", "rain"});
        GameController& menus = EnsureFlow();
        // A member left out falls back to the current setting, so it reads as no change.
        const bool isNight = reader.OptionalBool("night", menus.NightView());
        const bool isRain = reader.OptionalBool("rain", menus.Rain());
        // Night is submitted when it changes, or when rain is not mentioned; rain is submitted
        // only when named. So {"rain":true} sends rain alone, {"night":true} sends night even if
        // it is already on, and naming both sends night only if it differs.
        if (isNight != menus.NightView() || !command.contains("rain")) {
            SubmitMenu(SetEnvironmentSwitch{EnvironmentSwitch::NightView, isNight}, "environment");
        }
        if (command.contains("rain")) {
            SubmitMenu(SetEnvironmentSwitch{EnvironmentSwitch::Rain, isRain}, "environment");
        }
    } else if (name == "settings") {
        reader.Only({"music", "effects", "vibration"});
        // The switches are submitted in this order, whatever order the command lists them in.
        // Those not named stay as they are, and the false given as fallback is not used, since the
        // member is known to be present.
        for (const SettingsSwitch which : {SettingsSwitch::Music, SettingsSwitch::Effects, SettingsSwitch::Vibration}) {
            const std::string key(EnumName(which));
            if (command.contains(key)) {
                SubmitMenu(SetSettingsSwitch{which, reader.OptionalBool(key.c_str(), false)}, "settings " + key);
            }
        }
    } else if (name == "language") {
        reader.Only({"language"});
        const std::string code = reader.String("language");
        const auto language = pebblekit::ParseLanguage(code);
        if (!language) {
            throw ScenarioError(lineNumber, "language: no table named \"" + code + "\"");
        }
        SubmitMenu(ChooseLanguage{*language}, "language " + code);
    } else if (name == "tutorialToggle") {
        reader.Only({"on"});
        // A bare tutorialToggle turns the toggle on.
        SubmitMenu(SetTutorialToggle{reader.OptionalBool("on", true)}, "tutorialToggle");
    } else {
        reader.Only({});
        SubmitMenu(BackKey{}, "back");
    }
}

void ScenarioRunner::SubmitMenu(const MenuAction& action, const std::string& name)
{
    // A game begun with start may have no menus yet, so the first menu command makes them here.
    // Refusals then follow the same strict rule as in Submit.
    const Refusal refusal = EnsureFlow().Submit(action);
    if (refusal == Refusal::Allowed) {
        return;
    }
    const std::string reason = name + " refused: " + std::string(RefusalText(refusal));
    if (isStrict) {
        throw ScenarioError(lineNumber, reason);
    }
    *refusals << "script line " << lineNumber << ": " << reason << '\n';
}

// Used when a game is begun other than by the start command. The night and rain go into a copy, so
// they hold for this game only and setup keeps its own. It does not wait for the level to set
// itself up, unlike Start: that happens in the frames the caller runs.
void ScenarioRunner::StartGame(LevelId level, bool isTutorial, EnvironmentSettings environment)
{
    SessionSetup gameSetup = setup;
    gameSetup.environment = environment;
    NewSession(gameSetup);
    session->Controller().StartGame(level, isTutorial);
}

void ScenarioRunner::ResumeGame(const MapSaveData& saved)
{
    NewSession(setup);
    try {
        session->Controller().LoadGame(saved);
    } catch (...) {
        // A load that fails may leave a half-filled game. It is ended before the error is passed
        // on, so that the caller is left with no game rather than a broken one.
        EndGame();
        throw;
    }
}

// Without a session this does nothing and raises no event. The ledger and the play subscriptions
// go first because both listen to the game: what the reset sets off is neither counted nor
// recorded. The session is destroyed before the event is raised, so listeners find no game.
void ScenarioRunner::EndGame()
{
    if (!session) {
        return;
    }
    ledger.reset();
    playSubscriptions.Reset();
    session->Controller().ResetGameplay();
    session.reset();
    isFingerDown = false;
    SessionChangedEvent.Raise();
}

void ScenarioRunner::Start(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    // This is decided before the members are checked, because resuming allows a different set of
    // members than starting a level.
    if (reader.OptionalBool("resume", false)) {
        Resume(reader);
        return;
    }
    reader.Only({"level", "seed", "tutorial", "strict", "night", "rain", "resume", "intro"});
    const LevelId level = reader.Level("level");
    // A script that names no seed runs with 1 each time, so it repeats itself.
    const std::uint64_t seed = reader.OptionalSeed("seed", 1);
    const bool isTutorial = reader.OptionalBool("tutorial", false);
    const bool isIntroShown = reader.OptionalBool("intro", false);
    isStrict = reader.OptionalBool("strict", false);
    const EnvironmentSettings environment{reader.OptionalBool("night", setup.environment.isNightView),
        reader.OptionalBool("rain", setup.environment.isWeather)};

    // A fresh context starts from the same clock and no leftover
    // animations, so a replay lands on the same frames as the game it replays.
    SessionSetup gameSetup = setup;
    gameSetup.seed = seed;
    gameSetup.environment = environment;
    // The members have all been read by now, so a mistake in the command is reported while any
    // running game is still in place.
    NewSession(gameSetup);
    session->Controller().StartGame(level, isTutorial);
    // Menus that exist are told about the game so that their screen follows. Without them the game
    // runs alone, and they are made later if the player leaves it.
    if (flow) {
        flow->EnteredGame(level);
    }
    // A window shows the level setting itself up in the frames to come.
    if (!isIntroShown) {
        WaitForLevelSetup();
    }
}

void ScenarioRunner::WaitForLevelSetup()
{
    // The level sets itself up before the map takes input.
    const int maxFrames = static_cast<int>(kMaxLevelSetupSeconds / frameTime);
    // Stops at the first frame where the map takes input, and after kMaxLevelSetupSeconds of
    // frames at the latest.
    for (int frame = 0; frame < maxFrames && !session->Map().IsInteractable(); ++frame) {
        Frame();
    }
}

void ScenarioRunner::Resume(const CommandReader& reader)
{
    reader.Only({"resume", "seed", "strict", "game"});
    std::optional<MapSaveData> saved;
    // A game carried in the command is preferred to the stored one, which is how a recorded resume
    // replays with a different store.
    if (const auto game = reader.Command().find("game"); game != reader.Command().end()) {
        try {
            // The text is written out and parsed again to get from the ordered JSON type of
            // commands to the plain one that is passed to FromJson.
            saved = MapSaveData::FromJson(nlohmann::json::parse(game->dump()));
        } catch (const DataError& e) {
            throw ScenarioError(lineNumber, std::string("game is not a saved game: ") + e.what());
        }
    } else {
        saved = setup.gamesInProgress->MAPSAVE_DATA();
    }
    // This test stands before NewSession, so a resume with nothing to load leaves a running game
    // as it was.
    if (!saved || !saved->HoldsGame()) {
        throw ScenarioError(lineNumber, "no game in progress is stored to resume");
    }
    isStrict = reader.OptionalBool("strict", false);
    SessionSetup gameSetup = setup;
    gameSetup.seed = reader.OptionalSeed("seed", 1);
    NewSession(gameSetup);
    session->Controller().LoadGame(*saved);
    if (flow) {
        flow->EnteredGame(saved->gameplayData.CURRENT_LEVEL_ID());
    }
}

// Replaces the game with an empty session and wires it up; the caller then starts or loads a level
// into it. What listens to the old game is dropped before that game is reset and destroyed, and
// the old session is gone before the new one is made, so the two do not overlap.
void ScenarioRunner::NewSession(const SessionSetup& gameSetup)
{
    ledger.reset();
    playSubscriptions.Reset();
    if (session) {
        session->Controller().ResetGameplay();
        session.reset();
    }
    isFingerDown = false;
    unrecordedFrames = 0;
    session = std::make_unique<GameSession>(gameSetup);
    session->SetTouchSource(deviceTouches);
    // Made before the caller starts or loads a level, so the ledger is already listening when the
    // first stations are added.
    ledger = std::make_unique<ParcelLedger>(session->Map());
    WatchPlay();
    // Restart and home leave through the scene flow, also from a game a
    // script started straight away.
    const auto leave = [this](bool isRestart) {
        GameController& scenes = EnsureFlow();
        // The menus may have just been made, or may show another screen, so they are first told
        // which level is being played.
        if (scenes.CurrentScreen() != Screen::Game) {
            scenes.EnteredGame(session->Context().CurrentGameplayData().CURRENT_LEVEL_ID());
        }
        isRestart ? scenes.RestartGame() : scenes.BackToMenu();
    };
    // These live in playSubscriptions and not in flowSubscriptions, because they belong to this
    // session and must go with it.
    playSubscriptions.Add(session->Controller().RestartClickEvent, [leave] { leave(true); });
    playSubscriptions.Add(session->Controller().MainMenuClickEvent, [leave] { leave(false); });
    playSubscriptions.Add(session->Controller().SettingsClickEvent, [this] {
        GameController& scenes = EnsureFlow();
        if (scenes.CurrentScreen() != Screen::Game) {
            scenes.EnteredGame(session->Context().CurrentGameplayData().CURRENT_LEVEL_ID());
        }
        scenes.ShowSettingsPanel();
    });
    // Listeners are told once the session is wired up, but before a level has been started or
    // loaded into it.
    SessionChangedEvent.Raise();
}

void ScenarioRunner::WatchPlay()
{
    playSubscriptions.Add(session->FrameDoneEvent, [this] {
        // Frames that a script command runs are covered by that command in the record. Only frames
        // run from outside are counted here, until FinishRecord writes them.
        if (!isExecuting) {
            ++unrecordedFrames;
        }
    });
    playSubscriptions.Add(session->Controller().Actions().AppliedEvent, [this](const GameAction& action) {
        if (!isExecuting) {
            RecordPlayed(action);
        }
    });
}

void ScenarioRunner::RecordPlayed(const GameAction& action)
{
    if (record == nullptr) {
        return;
    }
    // The frames that passed before the action are written first, so that a replay applies it on
    // the same frame.
    FinishRecord();
    *record << ActionCommand(action).dump() << '\n';
}

// Turns the frames since the last entry into a single command: 37 of them become
// {"cmd":"advance","frames":37}. When there are none, nothing is written.
void ScenarioRunner::FinishRecord()
{
    if (record != nullptr && unrecordedFrames > 0) {
        *record << ordered_json{{"cmd", "advance"}, {"frames", unrecordedFrames}}.dump() << '\n';
    }
    unrecordedFrames = 0;
}

void ScenarioRunner::Advance(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    const double maxSeconds = GameplayController::MaxGameSeconds;
    const bool isFrames = command.contains("frames");
    // Only one of the two members is allowed. With both present, frames is the one read and
    // seconds is refused; with neither, the problem reported is that seconds is needed.
    reader.Only({isFrames ? "frames" : "seconds"});
    if (isFrames && !command["frames"].is_number_integer()) {
        throw ScenarioError(lineNumber, "frames must be a whole number of frames, not " + command["frames"].dump());
    }
    // Seconds are turned into the nearest whole number of frames: with a frame time of 0.02, 1.5
    // seconds would be 75 frames. Both forms are bounded by the same game time, so the count stays
    // within range.
    const long frames = isFrames
        ? static_cast<long>(reader.Number("frames", 0.0, maxSeconds / frameTime))
        : static_cast<long>(platform::RoundToInt(reader.Number("seconds", 0.0, maxSeconds) / frameTime));
    for (long frame = 0; frame < frames; ++frame) {
        Frame();
        // Tested after each frame because the clock may already be far along when the command
        // begins. The session is tested too, since advance also runs with only the menus up.
        if (session && session->Context().CurrentGameplayData().GAME_TIME > GameplayController::MaxGameSeconds) {
            throw ScenarioError(lineNumber,
                "the game clock passed " + ordered_json(GameplayController::MaxGameSeconds).dump() +
                    " s, the most it keeps time for");
        }
    }
}

void ScenarioRunner::Place(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    // The kind is read first because it decides which other members are allowed: only a
    // destination has a type.
    const std::string kind = reader.String("kind");
    RequireFingerUp("place");
    BuildChoice choice;
    if (kind == "Destination") {
        reader.Only({"kind", "type", "at"});
        choice = {BuildKind::Destination, reader.Enum<DestinationPackageType>("type")};
    } else if (kind == "DC" || kind == "CoinGenerator") {
        reader.Only({"kind", "at"});
        choice = {kind == "DC" ? BuildKind::Hub : BuildKind::CoinGenerator};
    } else {
        throw ScenarioError(lineNumber, "kind is Destination, DC or CoinGenerator, not " + platform::QuotedText(kind));
    }
    // The target is read before anything is pressed, so a bad index leaves the game untouched.
    const GridIndex at = reader.Index("at");
    // The finger presses the build button, then drags the new station out.
    session->Input().SetPointer(ScriptedInputHandler::BuildButtonPosition());
    // The drag runs only if the press was allowed; otherwise it would move a finger that holds
    // nothing. It starts at the button, because DragFingerTo begins from the pointer's position.
    if (Submit(PressBuildButton{choice, std::nullopt}, "place")) {
        DragFingerTo(at);
    }
}

void ScenarioRunner::Select(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"at"});
    const GridIndex at = reader.Index("at");
    RequireFingerUp("select");
    // A tap: the station is selected, then the finger lifts.
    ScriptedInputHandler& input = session->Input();
    input.SetPointer(ScriptedInputHandler::ScreenOfGridIndex(at));
    // The namespace is needed because Select alone names this method inside the class. The release
    // and its frame follow only if the selection was allowed.
    if (Submit(drovenne::Select{at}, "select " + IndexText(at))) {
        input.Release();
        Frame();
    }
}

void ScenarioRunner::Drag(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"to"});
    const GridIndex to = reader.Index("to");
    RequireFingerUp("drag");
    // The finger goes down on the station where it stands and drags it.
    ScriptedInputHandler& input = session->Input();
    // The start is the cell of the map's target position, the same one that Dump reports for the
    // current station.
    const glm::vec2 from =
        ScriptedInputHandler::ScreenOfGridIndex(NodeGraph::GetIndexFromPosition(session->Map().TargetPos()));
    input.SetPointer(from);
    // The action takes a ground point, not a screen point. If the finger's point does not project
    // onto the ground, the target position itself is used.
    if (Submit(PressMap{HeldMapPoint(input, from).value_or(session->Map().TargetPos())}, "drag")) {
        DragFingerTo(to);
    }
}

void ScenarioRunner::Upgrade(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"type"});
    Submit(drovenne::Upgrade{reader.Enum<ConnectedStationUpgradeType>("type")}, "upgrade");
}

void ScenarioRunner::TimeScale(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"state"});
    Submit(SetTimeScale{reader.Enum<GameplayTimeScaleState>("state")}, "timescale");
}

void ScenarioRunner::Pause(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"on"});
    // A bare pause command pauses; turning it off has to be written out.
    Submit(PauseButton{reader.OptionalBool("on", true)}, "pause");
}

void ScenarioRunner::TapTrain(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"railway"});
    // The qualified name is the action, not this method. The number is limited to 1000 before it
    // becomes an int.
    Submit(drovenne::TapTrain{static_cast<int>(reader.Number("railway", 0.0, 1000.0))}, "train");
}

void ScenarioRunner::PressPanel(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"press"});
    const std::string button = reader.String("press");
    const std::string name = "panel " + button;
    // The rating buttons are tried first, by their enum names. The other buttons each have an
    // action of their own below, except Resume, which is the pause button switched off.
    if (const auto rating = ParseEnum<RatingButtonType>(button)) {
        Submit(RatingButton{*rating}, name);
    } else if (button == "Resume") {
        Submit(PauseButton{false}, name);
    } else if (button == "Restart") {
        Submit(RestartGame{}, name);
    } else if (button == "Home") {
        Submit(GoHome{}, name);
    } else if (button == "Settings") {
        Submit(OpenSettings{}, name);
    } else if (button == "Confirm") {
        Submit(GameoverConfirm{}, name);
    } else {
        throw ScenarioError(lineNumber,
            "press is one of Resume, Restart, Home, Settings, Confirm, Rate, Later, No, not " +
                platform::QuotedText(button));
    }
}

void ScenarioRunner::TutorialTap(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"press"});
    const std::string part = reader.String("press");
    // The panel and its button are separate actions, so a script has to say which one it taps.
    if (part == "background") {
        Submit(TapTutorialPanel{}, "tutorial background");
    } else if (part == "button") {
        Submit(PressTutorialButton{}, "tutorial button");
    } else {
        throw ScenarioError(lineNumber, "press is background or button, not " + platform::QuotedText(part));
    }
}

// Feeds the scripted touch source instead of submitting an action, so the game works out for
// itself what the touch means. Coordinates are screen pixels, not grid indexes.
void ScenarioRunner::Touch(const std::string& name, const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"at"});
    const glm::vec2 at = ScreenPoint(command);
    const bool isPress = name == "press" || name == "tap";
    // Presses and releases have to alternate. A tap counts as a press here, because it puts the
    // finger down and lifts it within one command.
    if (isPress && isFingerDown) {
        throw ScenarioError(lineNumber, name + ": the finger is already down; release it first");
    }
    if (!isPress && !isFingerDown) {
        throw ScenarioError(lineNumber, name + ": the finger is not down; press first");
    }
    platform::ScriptedTouchSource& touches = session->ScriptedTouches();
    if (name == "press") {
        touches.Press(fingerId, at);
    } else if (name == "move") {
        touches.Move(fingerId, at);
    } else if (name == "release") {
        touches.Release(fingerId, at);
    } else {
        // A tap takes two game frames, so that the press and the release are seen apart. The first
        // frame takes the press; the release is still open here and is closed and played by the
        // lines shared with the other commands.
        touches.Press(fingerId, at).EndFrame().Release(fingerId, at);
        Frame();
    }
    touches.EndFrame();
    Frame();
    // A move gets this far only with the finger down and keeps it there. After a tap or a release
    // it is up.
    isFingerDown = name == "press" || name == "move";
}

void ScenarioRunner::Pinch(const ordered_json& command)
{
    const CommandReader reader(command, lineNumber);
    reader.Only({"pixels"});
    // The pinch gets a touch frame of its own, which the next game frame takes.
    session->ScriptedTouches().Pinch(static_cast<float>(reader.Number("pixels", -10000.0, 10000.0))).EndFrame();
    Frame();
}

glm::vec2 ScenarioRunner::ScreenPoint(const ordered_json& command) const
{
    const glm::vec2 screen(setup.screenSize);
    // Built up front because a wrong shape and a point off the screen are reported in the same
    // words.
    const std::string expected = "at is a screen point [x, y] in pixels from the bottom left, inside the " +
        std::to_string(setup.screenSize.x) + " x " + std::to_string(setup.screenSize.y) + " screen";
    const auto at = command.find("at");
    if (at == command.end() || !at->is_array() || at->size() != 2 || !(*at)[0].is_number() || !(*at)[1].is_number()) {
        throw ScenarioError(lineNumber, expected);
    }
    // Checked as doubles: a number too large for a float is off the screen too.
    const double x = (*at)[0].get<double>();
    const double y = (*at)[1].get<double>();
    // The edges belong to the screen: on one of 1280 x 720, [1280, 720] is accepted and [1280.5,
    // 0] is not.
    if (!(x >= 0.0 && y >= 0.0 && x <= static_cast<double>(screen.x) && y <= static_cast<double>(screen.y))) {
        throw ScenarioError(lineNumber, expected);
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Place, select and drag play a whole gesture from press to release, so they cannot begin inside
// one that a press command has left open.
void ScenarioRunner::RequireFingerUp(const std::string& name) const
{
    if (isFingerDown) {
        throw ScenarioError(lineNumber, name + " needs the finger up: release it first");
    }
}

void ScenarioRunner::DragFingerTo(GridIndex index)
{
    ScriptedInputHandler& input = session->Input();
    const glm::vec2 from = input.PointerPosition();
    const glm::vec2 to = ScriptedInputHandler::ScreenOfGridIndex(index);
    // Cuts the path into equal steps no longer than fingerStep, and takes one step even when the
    // finger is already there. With a fingerStep of 20, a path of 90 pixels gives 90 / 20 = 4.5,
    // so 5 steps of 18 pixels.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / fingerStep)));
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        // The last step uses the target itself, so that rounding cannot leave the finger beside
        // it. Each step gets its own frame, which lets the game follow the station along the way.
        input.Move(step == steps ? to : from + (to - from) * t);
        Frame();
    }
    // The release needs one more frame for the game to act on it.
    input.Release();
    Frame();
}

void ScenarioRunner::Frame()
{
    // The games service answers on the main thread, a frame after it was asked.
    if (setup.records != nullptr) {
        setup.records->Store().Update();
    }
    // The menus are served before the game's frame, so that they can take the touches first.
    if (menuUI && menuUI->TakesPointer()) {
        PassToMenus();
    }
    // Tested only now because a touch passed to the menus may have started or ended a game.
    if (session) {
        session->Frame(frameTime);
    }
    if (flow) {
        flow->Frame(frameTime);
    }
    if (menuUI) {
        menuUI->Update(frameTime);
    }
}

void ScenarioRunner::PassToMenus()
{
    if (deviceTouches == nullptr) {
        return;
    }
    // Taken here, the touches never reach the game under the cover.
    const platform::TouchFrame frame = deviceTouches->TakeFrame();
    for (const platform::Touch& touch : frame.touches) {
        // While one finger is held, the touches of others are skipped, so a second finger cannot
        // move or end the first one's press.
        if (menuFinger && touch.fingerId != *menuFinger) {
            continue;
        }
        switch (touch.phase) {
        case platform::TouchPhase::Began:
            if (!menuFinger) {
                menuFinger = touch.fingerId;
                menuUI->PointerDown(touch.position);
            }
            break;
        case platform::TouchPhase::Moved:
        case platform::TouchPhase::Stationary:
            menuUI->PointerMove(touch.position);
            break;
        case platform::TouchPhase::Ended:
            // The finger is let go before the menus hear of it, so the next one to go down can
            // take over.
            menuFinger.reset();
            menuUI->PointerUp(touch.position);
            break;
        case platform::TouchPhase::Cancelled:
            menuFinger.reset();
            // A cancelled touch must end the press without choosing anything, so it is lifted at a
            // point far outside the screen.
            menuUI->PointerUp(glm::vec2(-1.0e6F));
            break;
        }
    }
    // With no finger held, the pointer's position is passed on by itself, so a mouse can move over
    // the menus without pressing.
    if (!menuFinger) {
        menuUI->PointerMove(frame.pointerPosition);
    }
    menuUI->Wheel(frame.wheelNotches);
}

// Runs a single frame outside the script's own loops. A frame with only the menus up has no game
// to report it, so it is counted here for the record.
void ScenarioRunner::Step()
{
    // Frames of a game count through the game's own frame report.
    const bool isCounted = !session && !isExecuting;
    Frame();
    if (isCounted) {
        ++unrecordedFrames;
    }
}

// Needs the menus to exist. Dump calls it only when there is no session.
ordered_json ScenarioRunner::MenuDump() const
{
    ordered_json cards = ordered_json::array();
    for (int i = 0; i < flow->CardCount(); ++i) {
        const LevelCardOffer card = flow->Card(i);
        // A card for a level still to come has no level data worth showing, so it gets this one
        // member and keeps its place in the list.
        if (card.isComingSoon) {
            cards.push_back({{"comingSoon", true}});
            continue;
        }
        cards.push_back({{"level", EnumName(card.level)}, {"unlocked", card.isUnlocked},
            {"starsToUnlock", card.starsToUnlock}, {"highScore", card.highScore}, {"objectives", card.objectivesMet}});
    }
    ordered_json menu{{"open", EnumName(flow->OpenPanel())}, {"card", flow->CurrentCard()},
        {"stars", flow->StarsEarned()}, {"unlocked", flow->UnlockedLevels()}, {"night", flow->NightView()},
        {"rain", flow->Rain()},
        {"tutorialToggle", {{"shown", flow->IsTutorialToggleShown()}, {"on", flow->IsTutorialToggleOn()}}},
        {"quitHint", flow->IsQuitHintShown()}, {"cards", std::move(cards)}};
    // The page number is written only while the guidebook is open, so its absence tells a reader
    // that the book is closed.
    if (flow->OpenPanel() == MenuPanel::Guidebook) {
        menu["guidebookPage"] = flow->GuidebookPage();
    }
    if (const auto& page = flow->LastOpenedPage()) {
        menu["page"] = {{"location", page->location}, {"opened", page->isOpened}};
    }
    // Scores and achievements share the rows list; a row with a rank is a score and one with a key
    // is an achievement. The loading, failed and signed-out members help explain an empty list.
    if (flow->OpenPanel() == MenuPanel::Leaderboards || flow->OpenPanel() == MenuPanel::Achievements) {
        const ServiceScreenOffer screen = flow->ServiceScreen();
        ordered_json rows = ordered_json::array();
        for (const auto& score : screen.scores) {
            rows.push_back({{"rank", score.rank}, {"player", score.player}, {"score", score.score},
                {"date", score.date}, {"isLocalPlayer", score.isLocalPlayer}});
        }
        for (const auto& achievement : screen.achievements) {
            rows.push_back({{"key", achievement.key}, {"percentage", achievement.percentage},
                {"isCompleted", achievement.isCompleted}, {"unlockedDate", achievement.unlockedDate}});
        }
        menu["service"] = {{"loading", screen.isLoading}, {"failed", screen.isFailed},
            {"signedOut", screen.isSignedOut}, {"page", screen.page}, {"pageCount", screen.pageCount},
            {"board", screen.boardKey}, {"rows", std::move(rows)}};
    }
    return menu;
}

ordered_json ScenarioRunner::TutorialDump() const
{
    const ITutorialController* tutorial = session->Controller().TutorialController();
    // Written as null, so that a tutorial game without a controller still has the member.
    if (tutorial == nullptr) {
        return nullptr;
    }
    const TutorialPopup& popup = tutorial->Popup();
    // A hidden popup has a null text, while its other members are written as they stand.
    ordered_json shown{{"state", EnumName(tutorial->State())},
        {"popup", popup.isShown ? ordered_json(popup.textKey) : ordered_json(nullptr)},
        {"assistance", EnumName(popup.assistance)}, {"bgPanel", popup.isBgPanelShown},
        {"bgPanelClickable", popup.isBgPanelClickable}, {"button", popup.isButtonShown}, {"hand", EnumName(popup.hand)},
        {"rangeDisc", popup.isRangeDiscShown}};
    // The build buttons that work now, as the build panel shows them.
    ordered_json buildable = ordered_json::array();
    const GameActions& actions = session->Controller().Actions();
    // Only the destinations of the current game are asked about. The hub is listed as DC, the name
    // that the place command takes for it.
    for (const DestinationPackageType type : session->Context().CurrentGameplayData().CURRENT_DESTINATIONS_TYPE) {
        if (actions.OfferFor(BuildChoice{BuildKind::Destination, type}).isEnabled) {
            buildable.push_back(EnumName(type));
        }
    }
    if (actions.OfferFor(BuildChoice{BuildKind::Hub}).isEnabled) {
        buildable.push_back("DC");
    }
    if (actions.OfferFor(BuildChoice{BuildKind::CoinGenerator}).isEnabled) {
        buildable.push_back("CoinGenerator");
    }
    shown["buildable"] = std::move(buildable);
    return shown;
}

ordered_json ScenarioRunner::SettingsDump() const
{
    ordered_json settings{{"languages", flow->IsShowingLanguages()}};
    for (const SettingsSwitch which : {SettingsSwitch::Music, SettingsSwitch::Effects, SettingsSwitch::Vibration}) {
        // The enum names serve as keys, the same ones MenuCommand looks up for the settings
        // command.
        settings[std::string(EnumName(which))] = flow->IsSwitchOn(which);
    }
    settings["language"] = pebblekit::LanguageName(flow->Language());
    return settings;
}

ordered_json ScenarioRunner::Dump() const
{
    // Without a game, the menus make up the whole dump. One of the two must exist, which Execute
    // makes sure of before it runs a dump command.
    if (!session) {
        ordered_json dump{{"screen", EnumName(flow->CurrentScreen())}};
        dump["menu"] = MenuDump();
        if (flow->IsSettingsShown()) {
            dump["settings"] = SettingsDump();
        }
        return dump;
    }
    // The gameplay data is the base, rounded as a whole, and the members below are added to it.
    ordered_json dump = RoundedJson(session->Context().CurrentGameplayData().ToJson());
    if (flow) {
        dump["screen"] = EnumName(flow->CurrentScreen());
        if (flow->IsSettingsShown()) {
            dump["settings"] = SettingsDump();
        }
    } else {
        // A game started without menus has no flow to ask, but it is on the game screen all the
        // same.
        dump["screen"] = EnumName(Screen::Game);
    }
    dump["isGameOn"] = session->Context().IsGameOn();
    const std::optional<GamePanel> panel = session->Controller().Actions().Panels().open;
    dump["panel"] = panel ? ordered_json(EnumName(*panel)) : ordered_json(nullptr);
    if (session->Context().IsTutorial()) {
        dump["tutorial"] = TutorialDump();
    }
    // The ledger exists whenever the session does: NewSession makes both and EndGame drops both.
    const ParcelCounts parcels = ledger->Counts();
    dump["parcels"] = {{"created", parcels.created}, {"delivered", parcels.delivered}, {"lost", parcels.lost},
        {"stored", parcels.stored}, {"appearing", parcels.appearing}, {"riding", parcels.riding},
        {"vanished", parcels.vanished}};

    const MapController& map = session->Map();
    const Station* current = map.CurrentStation();
    ordered_json stations = ordered_json::array();
    for (const ConnectedStations* station : map.NetworkStations()) {
        // The current station is left out of the lists here and below, since it gets its own entry
        // with its edit state.
        if (station != current) {
            stations.push_back(StationJson(*station, StationIndex(*station)));
        }
    }
    for (const NonConnectedStations* station : map.NonNetworkStations()) {
        if (station != current) {
            stations.push_back(StationJson(*station, StationIndex(*station)));
        }
    }
    dump["stations"] = std::move(stations);

    ordered_json connections = ordered_json::array();
    for (const Connection* connection : NetworkConnections(map)) {
        connections.push_back(ConnectionJson(*connection, true));
    }
    dump["connections"] = std::move(connections);

    // The current member is null when no station is held, so a reader can tell that from an entry
    // with empty lists.
    if (current == nullptr) {
        dump["current"] = nullptr;
        return dump;
    }
    ordered_json now = StationJson(*current, NodeGraph::GetIndexFromPosition(map.TargetPos()));
    const bool isConnected = dynamic_cast<const ConnectedStations*>(current) != nullptr;
    const bool isUntouched = IsRegistered(map, *current);
    // A station still registered at its node is valid as it stands. Otherwise it must be in one of
    // the map's lists and, if it is a connected kind, have at least one provisional connection. So
    // a hub held out of reach of the network is not valid, while a coin generator needs only to be
    // listed.
    now["valid"] =
        isUntouched || (IsInStationList(map, *current) && (!isConnected || !map.CurrentConnections().empty()));
    now["editState"] = EditStateName(map.EditState());
    ordered_json provisional = ordered_json::array();
    // These are the connections for the place where the station is held now. They are written
    // without parcels, unlike those of the network above.
    for (const Connection* connection : map.CurrentConnections()) {
        provisional.push_back(ConnectionJson(*connection, false));
    }
    now["connections"] = std::move(provisional);
    dump["current"] = std::move(now);
    return dump;
}

} // namespace drovenne
