/*
 * Builds a connection's cable mesh and advances its two parcel timers on each frame update.
 * SetWire can restore both timers to given values, and ResetElapsedTime restarts one direction
 * without touching the other.
 */
#include "map/stations/Wire.h"

#include "map/features/ProceduralMeshUtil.h"
#include "map/stations/GameClock.h"
#include "platform/core/FrameLoop.h"

namespace drovenne {

Wire::Wire(GameContext& gameContext) : platform::SceneObject("Wire"), context(gameContext)
{
    frameSubscription.Add(context.Loop().Update, [this](float dt) { AdvanceTimers(dt); });
}

void Wire::SetWire(Connection& owner, glm::vec4 wireColour, std::span<const ProceduralPathData> wireData,
    float acceptedElapsedTime, float reverseAcceptedElapsedTime)
{
    connection = &owner;
    colour = wireColour;
    // The radius is read here only, so a change to wireRadius shows after the next SetWire.
    mesh = ProceduralMeshUtil::GetCoveredPathMesh(wireData, wireRadius, 1.0F, false, 0.0F);
    packageAcceptedElapsedTime = acceptedElapsedTime;
    reversePackageAcceptedElapsedTime = reverseAcceptedElapsedTime;
}

void Wire::ResetElapsedTime(bool isReverse)
{
    if (isReverse) {
        reversePackageAcceptedElapsedTime = 0.0F;
    } else {
        packageAcceptedElapsedTime = 0.0F;
    }
}

void Wire::AdvanceTimers(float dt)
{
    // A 0.02 s frame at double speed adds 0.04; at scale zero both timers stand still.
    const float step = dt * GameTimeScale(context);
    packageAcceptedElapsedTime += step;
    reversePackageAcceptedElapsedTime += step;
}

} // namespace drovenne
