#pragma once

#include "data/GameContext.h"
#include "kit/tween/GlideRequests.h"
#include "map/MapEntity.h"
#include "platform/core/Event.h"
#include "platform/core/Routines.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace drovenne {

class ConnectionNode;
class IStationHost;
class Node;

// Which look the footprint outline has while the station is placed.
enum class BoundaryMaterial { Default = 0, KindBase = 1, Invalid = 2 };

// A building on the map: connected to the network or standing on its own.
// Stations are pooled by the map, so spawning resets everything that matters.
class Station : public MapEntity, public platform::SceneObject {
public:
    explicit Station(GameContext& context);
    ~Station() override;

    platform::Event<bool> StationRemovedEvent; // isImmediate
    platform::Event<bool> StationEditModeEvent; // isEditMode

    using MapEntity::Init;
    // Once, when the pooled object is made. The outline's authored scale is
    // read here, so templates set it first.
    virtual void Init(IStationHost& host);
    virtual void SetStationPlacementValid(bool isValid);
    virtual void RemoveStation(bool isImmediate);
    // The removal has finished: back to the pool.
    virtual void StationRemoved();
    virtual void SetEditMode(bool isEditMode);
    // The colour of its halos and their particles: the warehouse's unless
    // the station has a kind of its own.
    virtual glm::vec4 HaloColour() const;

    // The placement is confirmed, now or at a saved game time.
    void StationAddedToMap();
    void StationAddedToMap(float addTime);
    // Shows the pulsing outline, or shrinks it away.
    void SetBoundaryIndicator(bool isShow);

    // World position of the station's centre.
    glm::vec3 Position() const { return WorldPosition(); }

    Node* StationNode() const { return stationNode; }
    ConnectionNode* StationConnectionNode() const { return stationConnectionNode; }
    platform::SceneObject& BoundaryIndicator() { return boundaryIndicator; }
    const platform::SceneObject& BoundaryIndicator() const { return boundaryIndicator; }
    glm::vec3 BoundaryIndicatorScale() const { return boundaryIndicatorScale; }
    BoundaryMaterial BoundaryIndicatorMaterial() const { return boundaryMaterial; }
    int CostMultiplier() const { return costMultiplier; }
    float StationAddTime() const { return stationAddTime; }
    bool IsPause() const { return isPause; }
    bool IsColliderEnabled() const { return isColliderEnabled; }
    bool IsBaseParticlesPlaying() const { return isBaseParticlesPlaying; }
    IStationHost* MapController() const { return mapController; }

    void SetCostMultiplier(int value) { costMultiplier = value; }
    void SetNodes(Node& node, ConnectionNode& connectionNode);
    void SetPause(bool value) { isPause = value; }

protected:
    GameContext& context;

    // What every spawn for placement shares: paused, plain income, grown in
    // from nothing at pos, outline hidden, edit mode on.
    void SpawnStation(glm::vec3 pos);

    IStationHost* mapController = nullptr;
    Node* stationNode = nullptr;
    ConnectionNode* stationConnectionNode = nullptr;
    platform::SceneObject boundaryIndicator{"BoundaryIndicator"};
    glm::vec3 boundaryIndicatorScale{0.0F};
    platform::RoutineHandle boundaryAnimationRoutine;
    pebblekit::TweenHandle boundaryTween;
    BoundaryMaterial boundaryMaterial = BoundaryMaterial::Default;
    bool isColliderEnabled = true;
    int costMultiplier = 1;
    // A station that is not on the map yet neither sends nor overflows.
    bool isPause = true;
    bool isBaseParticlesPlaying = true;
    float stationAddTime = 0.0F;

private:
    platform::Routine BoundaryPulse();
    void StopBoundaryAnimation();

    pebblekit::TweenHandle stationScaleTween;
};

} // namespace drovenne
