/*
 * Carries a station through each use: it grows in for placement with a pulsing outline, is
 * confirmed onto the map, then shrinks away and returns to its host's pool. Init has to come
 * first, because it supplies the host and records the full outline scale the pulse works from.
 * SpawnStation pauses the station and turns edit mode on; StationAddedToMap lifts the pause but
 * leaves edit mode as it is.
 */
#include "map/stations/Station.h"

#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "kit/tween/StopTween.h"
#include "map/stations/GameClock.h"
#include "map/stations/IStationHost.h"

namespace drovenne {

namespace {
constexpr float kAnimTime = 0.3F;
} // namespace

Station::Station(GameContext& gameContext) : MapEntity(MapEntityType::Station), context(gameContext)
{
    boundaryIndicator.SetParent(this);
}

Station::~Station()
{
    // The pulse routine and the tween callbacks use this object, so they are stopped before its
    // members go.
    context.Routines().StopAll(this);
    StopTween(boundaryTween);
    StopTween(stationScaleTween);
}

void Station::Init(IStationHost& host)
{
    mapController = &host;
    mapEntityType = MapEntityType::Station;
    boundaryIndicatorScale = boundaryIndicator.localScale;
}

void Station::SetStationPlacementValid(bool) { }

void Station::SetNodes(Node& node, ConnectionNode& connectionNode)
{
    stationNode = &node;
    stationConnectionNode = &connectionNode;
}

void Station::SpawnStation(glm::vec3 pos)
{
    isPause = true;
    costMultiplier = 1;
    localPosition = pos;
    localScale = glm::vec3(0.0F);
    StopTween(stationScaleTween);
    stationScaleTween =
        pebblekit::GlideScale(context.Tweens(), *this, glm::vec3(1.0F), kAnimTime, pebblekit::EaseType::BackEaseInOut);
    boundaryIndicator.localScale = glm::vec3(0.0F);
    // Comes after the outline is scaled to zero: edit mode starts the pulse, whose first glide
    // then grows the outline from nothing.
    SetEditMode(true);
}

void Station::StationAddedToMap() { StationAddedToMap(GameTime(context)); }

void Station::StationAddedToMap(float addTime)
{
    isPause = false;
    stationAddTime = addTime;
}

glm::vec4 Station::HaloColour() const { return RuntimeData::MapData().WarehouseHaloParticlesColor(); }

void Station::SetEditMode(bool isEditMode)
{
    SetBoundaryIndicator(isEditMode);
    isColliderEnabled = !isEditMode;
    StationEditModeEvent.Raise(isEditMode);
}

void Station::SetBoundaryIndicator(bool isShow)
{
    // The pulse and the shrink share boundaryTween. A pulse left running would grow the outline
    // back after it was hidden, and a shrink left running would switch off an outline just shown
    // again.
    StopBoundaryAnimation();
    if (isShow) {
        boundaryIndicator.SetActive(true);
        boundaryAnimationRoutine = context.Routines().Start(this, BoundaryPulse());
    } else {
        boundaryTween = pebblekit::GlideScale(context.Tweens(), boundaryIndicator, glm::vec3(0.0F), kAnimTime,
            pebblekit::EaseType::BackEaseInOut, 0.0F, [this] { boundaryIndicator.SetActive(false); });
    }
}

// Loops until StopBoundaryAnimation or the destructor stops it. Each cycle takes 0.6 s, 0.3 s each
// way; an outline scale of 1.2 swings between 1.2 and 1.1.
platform::Routine Station::BoundaryPulse()
{
    const glm::vec3 shrunk = boundaryIndicatorScale - glm::vec3(0.1F);
    for (;;) {
        StopTween(boundaryTween);
        boundaryTween = pebblekit::GlideScale(
            context.Tweens(), boundaryIndicator, boundaryIndicatorScale, kAnimTime, pebblekit::EaseType::EaseInOut);
        co_await platform::WaitForSeconds(kAnimTime);
        StopTween(boundaryTween);
        boundaryTween = pebblekit::GlideScale(
            context.Tweens(), boundaryIndicator, shrunk, kAnimTime, pebblekit::EaseType::EaseInOut);
        co_await platform::WaitForSeconds(kAnimTime);
    }
}

void Station::StopBoundaryAnimation()
{
    if (boundaryAnimationRoutine) {
        context.Routines().Stop(boundaryAnimationRoutine);
        boundaryAnimationRoutine = {};
    }
    StopTween(boundaryTween);
}

// When immediate, StationRemoved has already handed the station to the host by the time
// StationRemovedEvent is raised. Otherwise the event comes as the shrink starts, and pooling
// follows 0.3 s later.
void Station::RemoveStation(bool isImmediate)
{
    isColliderEnabled = false;
    StopTween(stationScaleTween);
    if (isImmediate) {
        StationRemoved();
    } else {
        stationScaleTween = pebblekit::GlideScale(context.Tweens(), *this, glm::vec3(0.0F), kAnimTime,
            pebblekit::EaseType::BackEaseInOut, 0.0F, [this] { StationRemoved(); });
    }
    StationRemovedEvent.Raise(isImmediate);
}

void Station::StationRemoved()
{
    if (mapController != nullptr) {
        mapController->AddStationToPool(*this);
    }
}

} // namespace drovenne
