/*
 * Turns a grid path between two stations into a wire and a measured line that parcels can be
 * placed on by distance. SetConnection hooks the connection to both stations, builds the points
 * and fills two parallel lists, the positions and the running distance at each, which
 * GetPackagePos later reads together. Speed follows the levels of the two stations and is
 * refreshed by their upgrade events; it also shortens the wait that IsConnectionFree checks
 * against the wire's timers. RemoveConnection lets go of the stations before it tells its
 * listeners.
 */
#include "map/stations/Connection.h"

#include "data/RuntimeData.h"
#include "map/features/ProceduralMeshUtil.h"
#include "map/features/RiverBridge.h"
#include "map/grid/Node.h"
#include "map/grid/NodeGraph.h"
#include "map/stations/ConnectedStations.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace drovenne {

namespace {
const glm::vec3 kPackageLift{0.0F, 0.5F, 0.0F};
} // namespace

Connection::Connection(GameContext& context)
    : wire(context), packageAcceptDelay(RuntimeData::GameParameters().PackageAcceptDelay())
{
}

void Connection::SetConnection(const RiverBridgeData* riverBridgeData, ConnectedStations& start, ConnectedStations& end,
    std::span<Node* const> gridPath, float speedBeforeUpgrades, glm::vec4 wireColour, drovenne::RiverBridge* bridge,
    float packageAcceptedElapsedTime, float reversePackageAcceptedElapsedTime)
{
    // Must come before the station pointers are overwritten, since the old subscriptions can only
    // be dropped through the old stations.
    UnsubscribeStations();
    // A bridge passed without river data is ignored, so a non-null riverBridge means that it was
    // shown for this path.
    riverBridge = riverBridgeData != nullptr ? bridge : nullptr;
    if (riverBridge != nullptr) {
        riverBridge->ShowBridge(riverBridgeData->Pos(), riverBridgeData->YAngle());
    }
    startNode = start.StationConnectionNode();
    endNode = end.StationConnectionNode();
    path.assign(gridPath.begin(), gridPath.end());
    startStation = &start;
    endStation = &end;
    baseSpeed = speedBeforeUpgrades;
    UpdateConnectionSpeed();
    // Both handlers capture this, so they have to be dropped through UnsubscribeStations before
    // the connection is destroyed.
    startUpgradeSubscription = start.ConnectionsUpgradedEvent.Subscribe([this] { UpdateConnectionSpeed(); });
    endUpgradeSubscription = end.ConnectionsUpgradedEvent.Subscribe([this] { UpdateConnectionSpeed(); });

    // The parcels start and stop short of the two station cells.
    std::vector<ProceduralPathData> points;
    // Adding to i rather than subtracting from the unsigned size keeps an empty path from wrapping
    // round. A path of 5 cells gives points for cells 1, 2 and 3, each turned towards the cell
    // after it; a path of 2 gives none.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const glm::vec3 position = NodeGraph::GetPositionFromIndex(path[i]->Index());
        const glm::vec3 next = NodeGraph::GetPositionFromIndex(path[i + 1]->Index());
        points.emplace_back(position, ProceduralMeshUtil::GetAngle(position, next));
    }
    connectionColor = wireColour;
    // The wire itself runs on under both buildings, so it meets them whatever their size.
    std::vector<ProceduralPathData> wirePoints;
    if (path.size() >= 2) {
        const glm::vec3 first = NodeGraph::GetPositionFromIndex(path.front()->Index());
        const glm::vec3 last = NodeGraph::GetPositionFromIndex(path.back()->Index());
        const int firstAngle = ProceduralMeshUtil::GetAngle(first, NodeGraph::GetPositionFromIndex(path[1]->Index()));
        wirePoints.emplace_back(first, firstAngle);
        wirePoints.insert(wirePoints.end(), points.begin(), points.end());
        // The last cell has no next cell to face, so it reuses the angle of the point before it,
        // which already looks at this cell.
        wirePoints.emplace_back(last, points.empty() ? firstAngle : points.back().Angle());
    }
    wire.SetWire(*this, wireColour, wirePoints, packageAcceptedElapsedTime, reversePackageAcceptedElapsedTime);
    SetWire(true);

    packagePath = ProceduralMeshUtil::GetMovementPathPositions(points);
    packagePathTimes.clear();
    // Despite the name these are distances, not seconds: segments of length 1 and 2 give 0, 1, 3.
    // Each entry belongs to the point at the same index in packagePath.
    for (std::size_t i = 0; i < packagePath.size(); ++i) {
        packagePathTimes.push_back(
            i == 0 ? 0.0F : packagePathTimes.back() + glm::distance(packagePath[i - 1], packagePath[i]));
    }
}

void Connection::UpdateConnectionSpeed()
{
    // Two stations at level 1 cancel out to the base speed, and each further level on either side
    // adds a quarter of it. Levels 2 and 3 with base 1 give 1 + (5 * 0.25 - 0.5) = 1.75.
    const int levels = (startStation != nullptr ? startStation->ConnectionSpeedLevel() : 1) +
        (endStation != nullptr ? endStation->ConnectionSpeedLevel() : 1);
    speed = baseSpeed + baseSpeed * (static_cast<float>(levels) * 0.25F - 0.5F);
}

bool Connection::IsConnectionFree(const ConnectionNode& joiningNode) const
{
    // Each direction has its own timer, so a parcel sent one way does not hold up the other. A
    // node that is not the end node counts as forward.
    const float elapsed =
        IsReverse(joiningNode) ? wire.ReversePackageAcceptedElapsedTime() : wire.PackageAcceptedElapsedTime();
    return elapsed > GetRealAcceptDelay();
}

glm::vec3 Connection::GetPackagePos(float time) const
{
    if (packagePath.empty()) {
        return glm::vec3(0.0F);
    }
    // Finds the first segment that ends beyond the given distance. With distances 0, 1, 3 and time
    // 2, the second segment is chosen at fraction (2 - 1) / 2 = 0.5. A negative time clamps to the
    // first point, and a zero-length segment cannot divide by zero.
    for (std::size_t i = 0; i + 1 < packagePathTimes.size(); ++i) {
        if (time < packagePathTimes[i + 1]) {
            const float span = packagePathTimes[i + 1] - packagePathTimes[i];
            const float fraction = span > 0.0F ? glm::clamp((time - packagePathTimes[i]) / span, 0.0F, 1.0F) : 0.0F;
            return glm::mix(packagePath[i], packagePath[i + 1], fraction) + kPackageLift;
        }
    }
    // At or past the far end: the last point, where a reversed parcel starts.
    return packagePath.back() + kPackageLift;
}

void Connection::AddPackageOnConnection(Package& package)
{
    if (std::find(packagesOnConnection.begin(), packagesOnConnection.end(), &package) == packagesOnConnection.end()) {
        packagesOnConnection.push_back(&package);
    }
}

void Connection::RemovePackageOnConnection(Package& package)
{
    const auto it = std::find(packagesOnConnection.begin(), packagesOnConnection.end(), &package);
    if (it != packagesOnConnection.end()) {
        packagesOnConnection.erase(it);
    }
}

// Needs the station pointers still set, so callers run it before clearing or replacing them. With
// null stations it does nothing but zero the ids, so a repeated call is harmless.
void Connection::UnsubscribeStations()
{
    if (startStation != nullptr) {
        startStation->ConnectionsUpgradedEvent.Unsubscribe(startUpgradeSubscription);
    }
    if (endStation != nullptr) {
        endStation->ConnectionsUpgradedEvent.Unsubscribe(endUpgradeSubscription);
    }
    startUpgradeSubscription = 0;
    endUpgradeSubscription = 0;
}

void Connection::RemoveConnection()
{
    if (riverBridge != nullptr) {
        riverBridge->RemoveBridge();
        riverBridge = nullptr;
    }
    UnsubscribeStations();
    startStation = nullptr;
    endStation = nullptr;
    startNode = nullptr;
    endNode = nullptr;
    SetWire(false);
    // Raised last, so listeners find the stations, nodes and bridge already null, while the parcel
    // path is still filled in.
    RemoveEvent.Raise(*this);
}

} // namespace drovenne
