#pragma once

#include "platform/core/Event.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace drovenne {

// Where a connection's bridge stands and which way it faces.
class RiverBridgeData {
public:
    RiverBridgeData() = default;
    RiverBridgeData(glm::vec3 position, float angle) : pos(position), yAngle(angle) { }

    // World position on the map plane.
    glm::vec3 Pos() const { return pos; }
    // Degrees about the vertical axis: 0 spans a step along y, 90 one along x.
    float YAngle() const { return yAngle; }

    friend bool operator==(const RiverBridgeData&, const RiverBridgeData&) = default;

private:
    glm::vec3 pos{0.0F};
    float yAngle = 0.0F;
};

// The bridge a connection shows where it crosses a river. Its owner returns
// it to the pool when it reports its removal.
class RiverBridge {
public:
    platform::Event<RiverBridge&> RiverBridgeRemoveEvent;

    // Just below the map plane, turned about the vertical axis only.
    void ShowBridge(glm::vec3 pos, float yAngle);
    void RemoveBridge();

    platform::SceneObject& Object() { return object; }
    const platform::SceneObject& Object() const { return object; }

private:
    platform::SceneObject object{"RiverBridge"};
};

} // namespace drovenne
