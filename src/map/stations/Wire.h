#pragma once

#include "data/GameContext.h"
#include "map/features/ProceduralPathData.h"
#include "platform/core/Event.h"
#include "platform/scene/MeshData.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec4.hpp>

#include <span>

namespace drovenne {

class Connection;

// The visible cable of a connection, and the two timers that space out the
// parcels it accepts: one per direction, counted in game seconds.
class Wire : public platform::SceneObject {
public:
    explicit Wire(GameContext& context);

    void SetWire(Connection& connection, glm::vec4 wireColour, std::span<const ProceduralPathData> wireData,
        float packageAcceptedElapsedTime, float reversePackageAcceptedElapsedTime);
    // A parcel was just sent that way.
    void ResetElapsedTime(bool isReverse);
    // Both timers run on game time.
    void AdvanceTimers(float dt);

    float PackageAcceptedElapsedTime() const { return packageAcceptedElapsedTime; }
    float ReversePackageAcceptedElapsedTime() const { return reversePackageAcceptedElapsedTime; }
    const platform::MeshData& Mesh() const { return mesh; }
    glm::vec4 Colour() const { return colour; }

    float wireRadius = 0.025F;

private:
    GameContext& context;
    Connection* connection = nullptr;
    platform::MeshData mesh;
    glm::vec4 colour{1.0F};
    float packageAcceptedElapsedTime = 0.0F;
    float reversePackageAcceptedElapsedTime = 0.0F;
    platform::ScopedSubscriptions frameSubscription;
};

} // namespace drovenne
