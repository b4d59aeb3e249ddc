#pragma once

#include "data/Enums.h"
#include "data/GridIndex.h"
#include "game/GameController.h"
#include "game/GameSession.h"
#include "game/KeptRecords.h"
#include "game/NullCollaborators.h"
#include "game/actions/ActionOffers.h"
#include "progress/MemoryGameInProgressStore.h"
#include "ui/menu/MenuUI.h"

#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace drovenne {

class CommandReader;
class ParcelLedger;
class Station;

// A script command that cannot run: not JSON, unknown, or a bad argument.
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& problem);
    int Line() const { return line; }
    const std::string& Problem() const { return problem; }

private:
    int line;
    std::string problem;
};

// Plays a game from JSON commands, one per line, as game actions submitted to
// the game's one dispatch point, the road the interface and the pointer take:
// placing commands put a finger straight over grid indices, touch commands
// (press, move, release, tap, pinch) go through the map camera at screen
// points like a real finger. An action the game refuses changes nothing; it
// is reported as one line on the refusal stream and the script goes on, or,
// with "strict" on start, stops it. Frames are 1/60 s. The game records must
// be loaded first (LoadGameRecords).
class ScenarioRunner : private IGameHost {
public:
    static constexpr float frameTime = 1.0F / 60.0F;
    // How far a dragging finger moves in one frame, in screen pixels.
    static constexpr float fingerStep = 100.0F;

    // The finger the touch commands move.
    static constexpr int fingerId = 0;

    // Dumps are written to out, one JSON object a line; each start makes a
    // game with this setup. Without a store for games in progress, saves
    // stay in the runner's memory, for a later start to resume.
    explicit ScenarioRunner(std::ostream& out, SessionSetup setup = {});
    ~ScenarioRunner() override;
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Every line of the script in turn; blank lines are skipped. Throws
    // ScenarioError at the first bad one.
    void Run(std::istream& script);
    void ExecuteLine(const std::string& line, int lineNumber);
    // One command; lineNumber names it in errors.
    void Execute(const nlohmann::ordered_json& command, int lineNumber);
    // Each command executed from now on is also written to record, one a
    // line, and so is each action a player takes between commands (frames
    // run by the session itself): an act command after an advance over the
    // frames since the one before, so that the record replays exactly.
    void SetRecord(std::ostream* recordTo) { record = recordTo; }
    // The frames played since the last recorded action, as an advance.
    void FinishRecord();
    // Where refusals are reported (standard error unless set); not owned.
    void SetRefusalStream(std::ostream& stream) { refusals = &stream; }

    // The game record, stations, connections, the current station and the
    // parcel counts, with fixed precision so replays compare byte for byte.
    // With the menus showing instead of a game: the screen and the menus.
    nlohmann::ordered_json Dump() const;

    bool HasGame() const { return session != nullptr; }
    // The scene flow (splash, menus, cover), once booted or once a game was
    // left; none before.
    GameController* Flow() { return flow.get(); }
    // One frame of play between commands, as the window steps: the game and
    // the scene flow.
    void Step();
    // The menus as drawn, once the flow has started on a screen; none
    // headless.
    MenuUI* Menus() { return menuUI.get(); }
    // The pointer device every game and the menus take touches from, not
    // owned; null for none.
    void SetTouchSource(platform::ITouchSource* source);
    // How the menus open the shipped terms and privacy pages; by default
    // they are only named. Before the flow starts.
    void SetPageOpener(MenuController::PageOpener opener);
    // Raised when a new game replaced the last one, or the last one went.
    platform::Event<> SessionChangedEvent;
    // Whether a start with "resume" has a game in progress to resume.
    bool HasStoredGame() const { return setup.gamesInProgress->MAPSAVE_DATA().has_value(); }
    GameSession& Session() { return *session; }
    const ParcelLedger& Ledger() const { return *ledger; }
    // The running game's dispatch point.
    GameActions& Actions();

private:
    void StartGame(LevelId level, bool isTutorial, EnvironmentSettings environment) override;
    void ResumeGame(const MapSaveData& saved) override;
    void EndGame() override;
    // The scene flow, over the player's records or, without them, records
    // kept in memory for the run.
    GameController& EnsureFlow();
    void Boot(const nlohmann::ordered_json& command);
    void MenuCommand(const std::string& name, const nlohmann::ordered_json& command);
    void SubmitMenu(const MenuAction& action, const std::string& name);
    // The device's touches of the frame, to the menus while they are up.
    void PassToMenus();
    void Start(const nlohmann::ordered_json& command);
    // A fresh session for the next game; the last one is torn down first.
    void NewSession(const SessionSetup& gameSetup);
    void Resume(const CommandReader& reader);
    void Advance(const nlohmann::ordered_json& command);
    void Place(const nlohmann::ordered_json& command);
    void Select(const nlohmann::ordered_json& command);
    void Drag(const nlohmann::ordered_json& command);
    void Upgrade(const nlohmann::ordered_json& command);
    void TimeScale(const nlohmann::ordered_json& command);
    void Pause(const nlohmann::ordered_json& command);
    // Outside commands: the player's frames and actions, for the record.
    void WatchPlay();
    void RecordPlayed(const GameAction& action);
    void TapTrain(const nlohmann::ordered_json& command);
    // A button of the open panel, by the name it has on that panel.
    void PressPanel(const nlohmann::ordered_json& command);
    // A tap on the tutorial's popup: its background panel or its button.
    void TutorialTap(const nlohmann::ordered_json& command);
    // Frames until the new level has set itself up and takes input.
    void WaitForLevelSetup();
    // Submits the action; a refusal is reported (or, when strict, thrown).
    bool Submit(const GameAction& action, const std::string& name);
    void Touch(const std::string& name, const nlohmann::ordered_json& command);
    void Pinch(const nlohmann::ordered_json& command);
    glm::vec2 ScreenPoint(const nlohmann::ordered_json& command) const;
    // The placing commands put their own finger down; a touch finger still
    // down would fight it.
    void RequireFingerUp(const std::string& name) const;
    // The finger moves from where it is to the screen point over the index,
    // one frame a step, then lifts.
    void DragFingerTo(GridIndex index);
    void Frame();
    nlohmann::ordered_json MenuDump() const;
    nlohmann::ordered_json TutorialDump() const;
    // The settings panel, while it is shown.
    nlohmann::ordered_json SettingsDump() const;

    std::ostream& out;
    MemoryGameInProgressStore memoryGames;
    SessionSetup setup;
    // The menus' radio when the setup has none.
    NullRadio nullRadio;
    std::ostream* record = nullptr;
    std::ostream* refusals;
    bool isStrict = false;
    bool isExecuting = false;
    long unrecordedFrames = 0;
    bool isFingerDown = false;
    int lineNumber = 0;
    // Records of a run booted without the player's own; the games use them.
    std::unique_ptr<platform::DeviceStore> memoryStore;
    std::unique_ptr<KeptRecords> memoryRecords;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ParcelLedger> ledger;
    std::unique_ptr<GameController> flow;
    std::unique_ptr<MenuUI> menuUI;
    MenuController::PageOpener pageOpener;
    platform::ITouchSource* deviceTouches = nullptr;
    std::optional<int> menuFinger;
    platform::ScopedSubscriptions playSubscriptions;
    platform::ScopedSubscriptions flowSubscriptions;
};

} // namespace drovenne
