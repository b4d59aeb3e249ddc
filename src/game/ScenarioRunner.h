#pragma once

#include "data/Enums.h"
#include "data/GridIndex.h"
#include "game/GameSession.h"
#include "platform/core/Event.h"

#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace drovenne {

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

// What the station buttons over the current station offer, as the interface
// would show them.
struct StationButtonsState {
    bool isShowing = false;
    bool isValidPlacement = false;
    bool isShowUpgrades = false;
    bool isShowCost = false;
};

// Plays a game from JSON commands, one per line, through the same events the
// interface and the pointer raise: placing commands put a finger straight
// over grid indices, touch commands (press, move, release, tap, pinch) go
// through the map camera at screen points like a real finger. Frames are
// 1/60 s. The game records must be loaded first (LoadGameRecords).
class ScenarioRunner {
public:
    static constexpr float frameTime = 1.0f / 60.0f;
    // How far a dragging finger moves in one frame, in screen pixels.
    static constexpr float fingerStep = 100.0f;

    // The finger the touch commands move.
    static constexpr int fingerId = 0;

    // Dumps are written to out, one JSON object a line; each start makes a
    // game with this setup.
    explicit ScenarioRunner(std::ostream& out, SessionSetup setup = {});
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Every line of the script in turn; blank lines are skipped. Throws
    // ScenarioError at the first bad one.
    void Run(std::istream& script);
    void ExecuteLine(const std::string& line, int lineNumber);
    // One command; lineNumber names it in errors.
    void Execute(const nlohmann::ordered_json& command, int lineNumber);
    // Each command executed from now on is also written to record, one a line.
    void SetRecord(std::ostream* recordTo) { record = recordTo; }

    // The game record, stations, connections, the current station and the
    // parcel counts, with fixed precision so replays compare byte for byte.
    nlohmann::ordered_json Dump() const;

    bool HasGame() const { return session != nullptr; }
    GameSession& Session() { return *session; }
    const ParcelLedger& Ledger() const { return *ledger; }
    const StationButtonsState& Buttons() const { return buttons; }
    // The station whose node stands on the index, if any.
    Station* StationAt(GridIndex index) const;

private:
    void Start(const nlohmann::ordered_json& command);
    void Advance(const nlohmann::ordered_json& command);
    void Place(const nlohmann::ordered_json& command);
    void Select(const nlohmann::ordered_json& command);
    void Drag(const nlohmann::ordered_json& command);
    void Upgrade(const nlohmann::ordered_json& command);
    void TimeScale(const nlohmann::ordered_json& command);
    void Touch(const std::string& name, const nlohmann::ordered_json& command);
    void Pinch(const nlohmann::ordered_json& command);
    glm::vec2 ScreenPoint(const nlohmann::ordered_json& command) const;
    // The placing commands put their own finger down; a touch finger still
    // down would fight it.
    void RequireFingerUp(const std::string& name) const;
    void ConfirmButton(bool isYes);
    void WatchButtons();
    // The finger moves from where it is to the screen point over the index,
    // one frame a step, then lifts.
    void DragFingerTo(GridIndex index);
    void Frame();

    std::ostream& out;
    SessionSetup setup;
    std::ostream* record = nullptr;
    bool isFingerDown = false;
    int lineNumber = 0;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ParcelLedger> ledger;
    StationButtonsState buttons;
    platform::ScopedSubscriptions buttonSubscriptions;
};

} // namespace drovenne
