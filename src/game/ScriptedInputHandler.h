#pragma once

#include "data/GridIndex.h"
#include "input/IInputHandler.h"

namespace drovenne {

// Pointer input driven by a script: a fixed top-down orthographic view in
// which the screen centre looks at the map origin, so a script can put the
// finger over any grid index.
class ScriptedInputHandler : public IInputHandler {
public:
    // Screen pixels per world unit; one grid step is a quarter of it.
    static constexpr float pixelsPerUnit = 100.0f;
    // Big enough to show the whole map diamond.
    static constexpr float screenSize = 4000.0f;
    // The map raises the finger this far before it looks at the map.
    static constexpr float pointerRaise = 100.0f;

    glm::vec2 PointerPosition() const override { return pointer; }
    std::optional<glm::vec3> GetInputPositionOnXZPlane(glm::vec2 screenPosition) const override;

    // Where the finger goes for the station to sit on the index.
    static glm::vec2 ScreenOfGridIndex(GridIndex index);
    // Where the build panel's buttons are: the bottom middle of the screen.
    static glm::vec2 BuildButtonPosition() { return {screenSize * 0.5f, 0.0f}; }

    // The finger is put down on the map, moves, or lifts.
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release();
    // The finger rests somewhere without touching the map (a button).
    void SetPointer(glm::vec2 position) { pointer = position; }
    // A tap on a tagged collider at the finger.
    void TapCollider(const platform::SceneObject& collider);

private:
    glm::vec2 pointer{screenSize * 0.5f, screenSize * 0.5f};
};

} // namespace drovenne
