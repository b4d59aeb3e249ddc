#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "map/stations/StationPackageData.h"
#include "platform/core/Event.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

namespace drovenne {

class Connection;
class ConnectionNode;

// The shapes a moving parcel can take.
enum class PackageMesh { Warehouse = 0, Cone = 1, Ruby = 2, Pyramid = 3, Gem = 4 };

// A parcel riding a connection: forward above the wire, in reverse below it,
// at half the connection's speed in world units per game second.
class Package : public platform::SceneObject {
public:
    explicit Package(GameContext& context);
    ~Package() override;

    platform::Event<Package&> PackageCancelledEvent;
    platform::Event<const StationPackageDataPtr&, Package&, ConnectionNode&> PackageReachedEvent;

    // meshIndex is the kind's place among the eligible kinds (-1 when absent);
    // currentPackageT is the distance along the movement path to start from.
    void MoveOnConnection(StationPackageDataPtr stationPackageData, Connection& connection, bool isReverse,
        int meshIndex, float currentPackageT);
    // One frame of movement.
    void UpdatePackage();

    static PackageMesh GetPackageMesh(ConnectedStationType originStationType, int meshIndex);

    const StationPackageDataPtr& StationPackageData() const { return stationPackageData; }
    bool IsMovingReverse() const { return isMovingReverse; }
    bool IsPackageMoving() const { return isPackageMoving; }
    float CurrentPackageT() const { return currentPackageT; }
    PackageMesh Mesh() const { return packageMesh; }
    Connection* CurrentConnection() const { return currentConnection; }

private:
    glm::vec3 PathPosition() const;
    void LeaveConnection();
    void CompletedPath();
    void ConnectionModified();

    GameContext& context;
    PackageMesh packageMesh = PackageMesh::Warehouse;
    Connection* currentConnection = nullptr;
    platform::SubscriptionId removeSubscription = 0;
    StationPackageDataPtr stationPackageData;
    bool isPackageMoving = false;
    bool isMovingReverse = false;
    glm::vec3 lastPos{0.0F};
    float currentPackageT = 0.0F;
    pebblekit::TweenHandle cancelTween;
    platform::ScopedSubscriptions frameSubscription;
};

} // namespace drovenne
