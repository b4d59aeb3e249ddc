/*
 * Carries a parcel's record along a connection, one step per frame. MoveOnConnection ties the
 * object to the connection, and each loop update then advances it until it passes the end of the
 * path or the connection is removed. Either way it leaves the connection first and raises its
 * event afterwards, so listeners get an object that is no longer tied to it.
 */
#include "map/stations/Package.h"

#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "kit/tween/StopTween.h"
#include "map/stations/Connection.h"
#include "map/stations/GameClock.h"
#include "platform/core/FrameLoop.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace drovenne {

namespace {
constexpr float kPackageScale = 0.75F;
constexpr float kCancelTime = 0.15F;
// Forward parcels ride above the wire, reversed ones below it.
const glm::vec3 kRideOffset{0.0F, 0.06F, 0.0F};
} // namespace

Package::Package(GameContext& gameContext) : platform::SceneObject("Package"), context(gameContext)
{
    frameSubscription.Add(context.Loop().Update, [this](float) { UpdatePackage(); });
}

Package::~Package()
{
    StopTween(cancelTween);
    LeaveConnection();
}

PackageMesh Package::GetPackageMesh(ConnectedStationType originStationType, int meshIndex)
{
    if (originStationType == ConnectedStationType::Warehouse) {
        return PackageMesh::Warehouse;
    }
    // An index of -1, or one above 3, falls through to the warehouse shape.
    switch (meshIndex) {
    case 0:
        return PackageMesh::Cone;
    case 1:
        return PackageMesh::Ruby;
    case 2:
        return PackageMesh::Pyramid;
    case 3:
        return PackageMesh::Gem;
    default:
        return PackageMesh::Warehouse;
    }
}

void Package::MoveOnConnection(
    StationPackageDataPtr packageData, Connection& connection, bool isReverse, int meshIndex, float startT)
{
    // A reused object may still be shrinking from a cancelled ride; that tween would fight the new
    // scale.
    StopTween(cancelTween);
    LeaveConnection();
    stationPackageData = std::move(packageData);
    packageMesh = GetPackageMesh(stationPackageData->originStationType, meshIndex);
    currentConnection = &connection;
    removeSubscription = connection.RemoveEvent.Subscribe([this](Connection&) { ConnectionModified(); });
    connection.AddPackageOnConnection(*this);
    currentPackageT = startT;
    isMovingReverse = isReverse;
    localScale = glm::vec3(kPackageScale);
    localPosition = PathPosition();
    // The first update takes its heading from here, not from where the last ride ended.
    lastPos = localPosition;
    isPackageMoving = true;
}

glm::vec3 Package::PathPosition() const
{
    const glm::vec3 onPath = currentConnection->GetPackagePos(currentPackageT);
    return isMovingReverse ? onPath - kRideOffset : onPath + kRideOffset;
}

void Package::UpdatePackage()
{
    if (!isPackageMoving || currentConnection == nullptr) {
        return;
    }
    // At speed 2 and time scale 1, a frame of 0.02 seconds gives a step of 0.02. With no game
    // running the scale is 0, so the parcel stays put.
    const float step = context.Clock().SmoothDeltaTime() * GameTimeScale(context) * currentConnection->Speed() * 0.5F;
    // A reversed ride counts down to 0, so it has to start further along: one started at 0
    // completes on its first update.
    if (isMovingReverse) {
        currentPackageT -= step;
        if (currentPackageT <= 0.0F) {
            CompletedPath();
            return;
        }
    } else {
        currentPackageT += step;
        if (currentPackageT >= currentConnection->MaxPackagePathTime()) {
            CompletedPath();
            return;
        }
    }
    const glm::vec3 position = PathPosition();
    // Normalizing a zero vector gives no usable direction, so a parcel that has not moved keeps
    // its last rotation.
    if (position != lastPos && context.IsDrawn()) {
        const glm::vec3 forward = glm::normalize(position - lastPos);
        localRotation = glm::quatLookAtLH(forward, glm::vec3(0.0F, 1.0F, 0.0F));
    }
    localPosition = position;
    lastPos = position;
}

void Package::LeaveConnection()
{
    // Leaving twice is harmless, so callers need not check whether a ride is under way.
    if (currentConnection == nullptr) {
        return;
    }
    currentConnection->RemovePackageOnConnection(*this);
    currentConnection->RemoveEvent.Unsubscribe(removeSubscription);
    removeSubscription = 0;
    currentConnection = nullptr;
    isPackageMoving = false;
}

void Package::CompletedPath()
{
    // Asked for before leaving, because LeaveConnection clears currentConnection.
    ConnectionNode* destinationNode = currentConnection->GetDestinationNode(isMovingReverse);
    LeaveConnection();
    // The record goes on to the next station; this object goes back to the pool.
    const StationPackageDataPtr reached = std::move(stationPackageData);
    // The record is already out of the member, so a listener may start this object on a new ride
    // without losing it.
    PackageReachedEvent.Raise(reached, *this, *destinationNode);
}

void Package::ConnectionModified()
{
    LeaveConnection();
    stationPackageData.reset();
    // With no game on, the cancel is reported at once instead of after the shrink.
    if (!context.IsGameOn()) {
        PackageCancelledEvent.Raise(*this);
        return;
    }
    cancelTween = pebblekit::GlideScale(context.Tweens(), *this, glm::vec3(0.0F), kCancelTime,
        pebblekit::EaseType::BackEaseInOut, 0.0F, [this] { PackageCancelledEvent.Raise(*this); });
}

} // namespace drovenne
