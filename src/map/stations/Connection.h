#pragma once

#include "map/stations/Wire.h"
#include "platform/core/Event.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <vector>

namespace drovenne {

class ConnectedStations;
class ConnectionNode;
class Node;
class Package;
class RiverBridge;
class RiverBridgeData;

// A connection between two connected stations along a grid path: its wire,
// the line parcels follow, its speed and the parcels riding it. "Forward"
// runs from the start station to the end station.
class Connection {
public:
    explicit Connection(GameContext& context);
    ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Raised when the connection is taken down; riding parcels cancel.
    platform::Event<Connection&> RemoveEvent;

    // Joins the two stations along the grid path (both station cells
    // included). New connections pass timers of 100 so both directions are
    // free at once; a resumed game passes the saved ones. Where the path
    // crosses a river, riverBridgeData says where the given bridge stands.
    void SetConnection(const RiverBridgeData* riverBridgeData, ConnectedStations& startStation,
        ConnectedStations& endStation, std::span<Node* const> path, float baseSpeed, glm::vec4 wireColour,
        drovenne::RiverBridge* riverBridge, float packageAcceptedElapsedTime, float reversePackageAcceptedElapsedTime);
    // The two ends in the station graph.
    void SetNodes(ConnectionNode& start, ConnectionNode& end)
    {
        startNode = &start;
        endNode = &end;
    }
    void UpdateConnectionSpeed();
    // Game seconds between two parcels in one direction.
    float GetRealAcceptDelay() const { return packageAcceptDelay / speed; }
    // Whether the station at joiningNode may send a parcel on now.
    bool IsConnectionFree(const ConnectionNode& joiningNode) const;
    // Sending from the end node runs in reverse.
    bool IsReverse(const ConnectionNode& joiningNode) const { return &joiningNode == endNode; }
    void PackageAdded(bool isReverse) { wire.ResetElapsedTime(isReverse); }
    // The point along the movement path at the given distance, lifted to
    // parcel height.
    glm::vec3 GetPackagePos(float time) const;
    ConnectionNode* GetDestinationNode(bool isReverse) const { return isReverse ? startNode : endNode; }
    void AddPackageOnConnection(Package& package);
    void RemovePackageOnConnection(Package& package);
    void SetWire(bool isActive) { wire.SetActive(isActive); }
    // Dismantles the connection; the station graph calls it once the two
    // ends have forgotten it.
    void RemoveConnection();

    drovenne::Wire& Wire() { return wire; }
    const drovenne::Wire& Wire() const { return wire; }
    drovenne::RiverBridge* RiverBridge() const { return riverBridge; }
    ConnectedStations* StartStation() const { return startStation; }
    ConnectedStations* EndStation() const { return endStation; }
    ConnectionNode* StartNode() const { return startNode; }
    ConnectionNode* EndNode() const { return endNode; }
    std::span<Node* const> Path() const { return path; }
    std::span<const glm::vec3> PackagePath() const { return packagePath; }
    float MaxPackagePathTime() const { return packagePathTimes.empty() ? 0.0F : packagePathTimes.back(); }
    float Speed() const { return speed; }
    float BaseSpeed() const { return baseSpeed; }
    glm::vec4 ConnectionColor() const { return connectionColor; }
    std::span<Package* const> PackagesOnConnection() const { return packagesOnConnection; }
    float PackageAcceptedElapsedTime() const { return wire.PackageAcceptedElapsedTime(); }
    float ReversePackageAcceptedElapsedTime() const { return wire.ReversePackageAcceptedElapsedTime(); }

private:
    void UnsubscribeStations();

    drovenne::Wire wire;
    drovenne::RiverBridge* riverBridge = nullptr;
    ConnectedStations* startStation = nullptr;
    ConnectedStations* endStation = nullptr;
    ConnectionNode* startNode = nullptr;
    ConnectionNode* endNode = nullptr;
    std::vector<Node*> path;
    std::vector<glm::vec3> packagePath;
    std::vector<float> packagePathTimes;
    float baseSpeed = 1.0F;
    float speed = 1.0F;
    glm::vec4 connectionColor{1.0F};
    float packageAcceptDelay = 2.5F;
    std::vector<Package*> packagesOnConnection;
    platform::SubscriptionId startUpgradeSubscription = 0;
    platform::SubscriptionId endUpgradeSubscription = 0;
};

} // namespace drovenne
