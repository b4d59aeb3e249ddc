#pragma once

#include "data/GridIndex.h"
#include "input/InputHandler.h"

#include <optional>

namespace drovenne {

// The session's pointer: the real input handler, fed touch frames through
// the game camera like a finger, plus a direct route for the scenario
// commands that place by grid index. On the direct route the finger is put
// straight into a fixed top-down view in which the screen centre looks at the
// map origin, so a script can put it over any grid index; it stays there
// until a touch frame brings a real finger.
class ScriptedInputHandler : public InputHandler {
public:
    // Direct-route pixels per world unit; one grid step is a quarter of it.
    static constexpr float pixelsPerUnit = 100.0F;
    // Big enough to show the whole map diamond.
    static constexpr float screenSize = 4000.0F;
    // The map raises the finger this far before it looks at the map.
    static constexpr float pointerRaise = fingerStationRaise;

    using InputHandler::InputHandler;

    glm::vec2 PointerPosition() const override;
    // The direct finger holds stations as a finger does.
    float HeldStationRaise() const override;
    std::optional<glm::vec3> GetInputPositionOnXZPlane(glm::vec2 screenPosition) const override;

    // Once a frame: the touches of the frame; any touch or pinch ends the
    // direct route.
    void ProcessTouches(const platform::TouchFrame& frame);
    bool IsOnDirectRoute() const { return directPointer.has_value(); }

    // Where the direct finger goes for the station to sit on the index.
    static glm::vec2 ScreenOfGridIndex(GridIndex index);
    // Where the build panel's buttons are on the direct route: the bottom middle.
    static glm::vec2 BuildButtonPosition() { return {screenSize * 0.5F, 0.0F}; }

    // The direct finger is put down on the map, moves, or lifts.
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release();
    // The direct finger rests somewhere without touching the map (a button).
    void SetPointer(glm::vec2 position) { directPointer = position; }

private:
    // The game opens on the direct route, the finger at the screen centre.
    std::optional<glm::vec2> directPointer = glm::vec2(screenSize * 0.5F);
};

} // namespace drovenne
