// The player placing, moving and confirming stations.

#include "map/MapController.h"

#include "data/GameContext.h"
#include "data/LevelConfig.h"
#include "data/RuntimeData.h"
#include "kit/audio/IRadio.h"
#include "kit/haptics/IHaptics.h"
#include "map/features/Railway.h"
#include "map/stations/CoinGenerator.h"
#include "map/stations/Connection.h"
#include "map/stations/Destination.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/Warehouse.h"
#include "platform/core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace drovenne {

namespace {

// Works in quarter units: v * 4 is rounded to a whole number and scaled back, so 1.3 becomes 5.2,
// then 5, then 1.25.
float SnapToQuarter(float v) { return static_cast<float>(platform::RoundToInt(v * 4.0)) * 0.25F; }

glm::vec3 SnapToQuarter(glm::vec3 p) { return {SnapToQuarter(p.x), SnapToQuarter(p.y), SnapToQuarter(p.z)}; }

glm::ivec2 Square(int size) { return {size, size}; }

// Easing alone only ever gets close; this close, the station stands on the spot.
constexpr float LandedDistance = 1.0e-3F;

// Returns whether position has arrived at target.
bool EaseTowards(glm::vec3& position, glm::vec3 target, float t)
{
    // Covers the fraction t of the distance left, not of the whole way: with 4 units to go and t =
    // 0.25 it moves 1 and leaves 3. A t of 1 arrives at once.
    position += (target - position) * t;
    if (glm::length(target - position) >= LandedDistance) {
        return false;
    }
    // Lands exactly on target, so the plain != between localPosition and targetPos in
    // DestinationConfirmButtonsClick sees a finished move as finished.
    position = target;
    return true;
}

bool IsStationTag(const std::string& tag)
{
    return tag == "Warehouse" || tag == "Dc" || tag == "Destination" || tag == "CoinGenerator";
}

} // namespace

// Snaps first, then tests the snapped point in the boundary's normalised isometric space, where a
// value beyond 1 or -1 on either axis lies outside. Such a point is clamped per axis, so (1.4,
// 0.2) becomes (1.0, 0.2), and snapped again because the way back from normalised space need not
// end on a quarter step.
glm::vec3 MapController::GetStationSnapPosition(glm::vec3 position) const
{
    glm::vec3 snapped = SnapToQuarter(position);
    glm::vec2 normalised = RuntimeData::GetIsometricNormalisedPos(snapped, stationSnapBoundary);
    if (std::abs(normalised.x) > 1.0F || std::abs(normalised.y) > 1.0F) {
        normalised = glm::clamp(normalised, glm::vec2(-1.0F), glm::vec2(1.0F));
        snapped = SnapToQuarter(RuntimeData::GetPosFromIsometricNormalised(normalised, stationSnapBoundary));
    }
    return snapped;
}

// The dynamic type picks which of the two lists to search. A station can be current and still be
// in neither list when its last spot had no room, so callers test this before taking it off the
// grid.
bool MapController::IsInStationList(const Station& station) const
{
    if (const auto* connected = dynamic_cast<const ConnectedStations*>(&station)) {
        return std::find(networkStations.begin(), networkStations.end(), connected) != networkStations.end();
    }
    return std::find(nonNetworkStations.begin(), nonNetworkStations.end(), &station) != nonNetworkStations.end();
}

void MapController::EaseStations()
{
    // The step follows frame time: 0.016 s gives t = 0.32, and 0.05 s or longer reaches the cap of
    // 1. Without the cap a slow frame would carry stations past their target.
    const float t = std::min(1.0F, 20.0F * context.Clock().SmoothDeltaTime());
    if (currentStation != nullptr) {
        EaseTowards(currentStation->localPosition, targetPos, t);
    }
    // The predicate does the moving as well as the test: each landing station advances one step
    // and its entry is dropped once it has arrived.
    std::erase_if(landingStations, [t](const std::pair<Station*, glm::vec3>& landing) {
        return EaseTowards(landing.first->localPosition, landing.second, t);
    });
}

// The checks come before Take, so a refused press draws nothing from the pool. The other two
// pointer handlers follow the same order.
void MapController::DcPointerDown(glm::vec3 mapPoint)
{
    if (currentStation != nullptr || !isInteractable) {
        return;
    }
    StationUIButtonClick(*dcPool.Take(), mapPoint);
}

void MapController::DestinationPointerDown(DestinationPackageType type, glm::vec3 mapPoint)
{
    if (currentStation != nullptr || !isInteractable) {
        return;
    }
    Destination* destination = destinationPool.Take();
    // The type is set before StationUIButtonClick, which spawns the station, adds it to the
    // network and raises StationDragStart with it.
    destination->SetDestinationType(type);
    StationUIButtonClick(*destination, mapPoint);
}

void MapController::CoinGeneratorPointerDown(glm::vec3 mapPoint)
{
    if (currentStation != nullptr || !isInteractable) {
        return;
    }
    CoinGenerator* generator = coinGeneratorPool.Take();
    generator->SetCoinGeneratorType(currentLevelConfig->CoinGeneratorType());
    StationUIButtonClick(*generator, mapPoint);
}

// Begins the drag of a station fresh from its pool. It joins the network provisionally at the
// snapped spot straight away, and isDraggingExistingStation is left alone, which is how the
// confirm code later tells a new station from one that was clicked on the map.
void MapController::StationUIButtonClick(Station& station, glm::vec3 mapPoint)
{
    inputOffset = glm::vec3(0.0F);
    targetPos = GetStationSnapPosition(mapPoint);
    const MapData& map = RuntimeData::MapData();
    if (auto* connected = dynamic_cast<ConnectedStations*>(&station)) {
        // RestoreConnectedStation passes capacity, connection upgrades and average delay in these
        // places, so a new station starts with 5, 1 and 5.0.
        connected->SpawnForNetworkPlacement(targetPos, 5, 1, 5.0F);
        AddStationToNetwork(
            station, NodeGraph::GetIndexFromPosition(targetPos), Square(map.DcDestinationSize()), true, true);
    } else if (auto* standalone = dynamic_cast<NonConnectedStations*>(&station)) {
        standalone->SpawnForNetworkPlacement(targetPos);
        AddStationToNetwork(
            station, NodeGraph::GetIndexFromPosition(targetPos), Square(map.CoinGeneratorSize()), true, false);
    }
    currentStation = &station;
    StationDragStart.Raise(station);
    isDragging = true;
}

// Picks the current station up again after an earlier release. While a drag is running the press
// is ignored, so the press that created a station does not restart it.
void MapController::InputDefaultDown(glm::vec3 mapPoint)
{
    if (currentStation == nullptr || !isInteractable || isDragging) {
        return;
    }
    const bool isHub = dynamic_cast<DistributionCentre*>(currentStation) != nullptr;
    // The warehouse and a hub already on the map are not dragged, so a press while one is selected
    // closes the selection instead.
    if (currentStation == warehouse || (isHub && isDraggingExistingStation)) {
        DeselectCurrentStation();
        return;
    }
    InputStart(mapPoint);
}

void MapController::InputStart(glm::vec3 mapPoint)
{
    // Keeps the gap between the station and the pointer so the station does not jump when grabbed
    // off centre. With the target at x = 3.0 and the pointer snapping to 2.5 the offset is 0.5,
    // and a pointer at 4.0 then puts the station at 4.5.
    inputOffset = targetPos - GetStationSnapPosition(mapPoint);
    StationDragStart.Raise(*currentStation);
    isDragging = true;
}

void MapController::InputDefault(glm::vec3 mapPoint)
{
    if (currentStation == nullptr || !isInteractable || !isDragging) {
        return;
    }
    // The offset goes in before snapping, so it is the station's position, not the pointer's, that
    // is held inside the boundary.
    DragToPos(GetStationSnapPosition(mapPoint + inputOffset));
}

// Moves the current station to newPos by taking it off its old cells and adding it again at the
// new ones. currentStation must not be null. Cancelling a move uses this too, with the station's
// original position.
void MapController::DragToPos(glm::vec3 newPos)
{
    // Pointer moves within one quarter step give the same snapped position, so exact comparison
    // works and the network is not rebuilt for nothing.
    if (newPos == targetPos) {
        return;
    }
    // Waiting marks an existing station that was selected and not yet moved. The first real move
    // turns it into Edited, which later decides between keeping the station as it is and putting
    // it back.
    if (stationEditState == StationEditState::Waiting) {
        stationEditState = StationEditState::Edited;
    }
    targetPos = newPos;
    Station& station = *currentStation;
    const GridIndex index = NodeGraph::GetIndexFromPosition(targetPos);
    const MapData& map = RuntimeData::MapData();
    if (dynamic_cast<ConnectedStations*>(&station) != nullptr) {
        const glm::ivec2 size = Square(map.DcDestinationSize());
        // The old cells are found through the station's own node, so removal must come before the
        // new placement. A station that found no room at its last spot is not in the list and has
        // no cells to clear.
        if (IsInStationList(station)) {
            RemoveStationFromNetwork(station, station.StationNode()->Index(), size);
        }
        AddStationToNetwork(station, index, size, true, true);
    } else {
        const glm::ivec2 size = Square(map.CoinGeneratorSize());
        if (IsInStationList(station)) {
            RemoveStationFromNetwork(station, station.StationNode()->Index(), size);
        }
        AddStationToNetwork(station, index, size, true, false);
    }
    StationDragging.Raise(station, targetPos);
}

// The first release after StationClick belongs to the tap that selected the station, so it does
// not run OnDragEnd but moves the state from Began to Waiting. Later releases end a drag normally.
void MapController::InputDefaultUp()
{
    if (currentStation == nullptr) {
        return;
    }
    if (isDragging) {
        if (stationEditState != StationEditState::Began) {
            OnDragEnd();
        }
        isDragging = false;
    }
    if (stationEditState == StationEditState::Began) {
        stationEditState = StationEditState::Waiting;
    }
}

void MapController::OnDragEnd()
{
    if (!isInteractable || currentStation == nullptr) {
        return;
    }
    Station& station = *currentStation;
    const bool isConnected = dynamic_cast<ConnectedStations*>(&station) != nullptr;
    // A standalone station is valid as soon as it stands in its list. A connected one also needs
    // at least one provisional connection.
    const bool isValid = IsInStationList(station) && (!isConnected || !currentConnections.empty());
    if (dynamic_cast<DistributionCentre*>(&station) != nullptr) {
        StationDragEnd.Raise(station, isValid, false, true);
        return;
    }
    if (&station == warehouse) {
        return;
    }
    const bool isUntouched =
        stationEditState == StationEditState::Began || stationEditState == StationEditState::Waiting;
    // Pressing and releasing an existing station without moving it closes the selection. This
    // clears currentStation, so callers must check it again after OnDragEnd.
    if (isDraggingExistingStation && isUntouched) {
        DeselectCurrentStation();
        return;
    }
    StationDragEnd.Raise(station, isValid, isUntouched, !isDraggingExistingStation);
}

bool MapController::TapTrain(int railway)
{
    // A train that carries coins pays through TrainCoinsEarned; an empty
    // train, or a second tap on one already collected, pays nothing.
    if (!IsTrainTappable(railway)) {
        return false;
    }
    Railway& tapped = *railways[static_cast<std::size_t>(railway)];
    return tapped.TrainClick(*tapped.Train().Bogeys().front());
}

// Checks the range and that the train has at least one car, which TapTrain relies on when it takes
// front().
bool MapController::IsTrainTappable(int railway) const
{
    if (railway < 0 || railway >= static_cast<int>(railways.size())) {
        return false;
    }
    Railway& candidate = *railways[static_cast<std::size_t>(railway)];
    return candidate.Train().IsCollidersEnabled() && !candidate.Train().Bogeys().empty();
}

// Finds the railway by comparing the collider's address with every car of each train, so a tap on
// any car counts. The index returned is the one TapTrain takes.
std::optional<int> MapController::RailwayOfTrain(const platform::SceneObject& collider) const
{
    if (collider.tag != "Train") {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < railways.size(); ++i) {
        const auto& cars = railways[i]->Train().Bogeys();
        if (std::any_of(cars.begin(), cars.end(), [&collider](const auto& car) { return car.get() == &collider; })) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

Station* MapController::StationOfCollider(const platform::SceneObject& collider) const
{
    if (!IsStationTag(collider.tag)) {
        return nullptr;
    }
    for (ConnectedStations* station : networkStations) {
        // The cast brings both pointers to the same base type before the addresses are compared.
        if (static_cast<const platform::SceneObject*>(station) == &collider) {
            return station;
        }
    }
    for (NonConnectedStations* station : nonNetworkStations) {
        if (static_cast<const platform::SceneObject*>(station) == &collider) {
            return station;
        }
    }
    return nullptr;
}

Station* MapController::PlacedStationAt(GridIndex index) const
{
    const auto isAt = [this, index](const Station* station) {
        const Node* node = station->StationNode();
        // The current station is passed over because its place is not confirmed yet, and stations
        // without a node match no index.
        return station != currentStation && node != nullptr && node->Index() == index;
    };
    for (ConnectedStations* station : networkStations) {
        if (isAt(station)) {
            return station;
        }
    }
    for (NonConnectedStations* station : nonNetworkStations) {
        if (isAt(station)) {
            return station;
        }
    }
    return nullptr;
}

void MapController::SelectStationAt(GridIndex index)
{
    if (isSafeMode) {
        return;
    }
    // Deselecting must come first: PlacedStationAt skips currentStation, so tapping the selected
    // station would otherwise find nothing.
    DeselectCurrentStation();
    if (Station* station = PlacedStationAt(index); station != nullptr && currentStation == nullptr) {
        StationClick(*station);
    }
}

void MapController::StationClick(Station& station)
{
    if (currentStation != nullptr || !isInteractable) {
        return;
    }
    // A station clicked while still gliding into place must leave this list, or EaseStations would
    // pull it towards two targets in the same frame.
    std::erase_if(landingStations, [&station](const auto& landing) { return landing.first == &station; });
    inputOffset = glm::vec3(0.0F);
    // Its node, not where it is drawn: an eased position is never exactly on
    // the node, and a drag back onto the node would rebuild its connections.
    targetPos = NodeGraph::GetPositionFromIndex(station.StationNode()->Index());
    currentStation = &station;
    // The cell a cancelled move returns to.
    posResetIndex = station.StationConnectionNode()->Index();
    station.SetEditMode(true);
    isDraggingExistingStation = true;
    const bool isMovable =
        dynamic_cast<Destination*>(&station) != nullptr || dynamic_cast<NonConnectedStations*>(&station) != nullptr;
    // Other stations keep the state None, so they never go through Waiting and Edited.
    if (isMovable) {
        stationEditState = StationEditState::Began;
    }
    OldStationDragStart.Raise(station);
    StationDragEnd.Raise(station, true, true, false);
    // Fills the provisional list with the connections the station already has. OnDragEnd reads
    // that list to judge validity, and StationAdded turns whatever is in it into confirmed
    // connections.
    if (stationEditState == StationEditState::Began) {
        currentConnections.clear();
        ConnectionNode& node = *station.StationConnectionNode();
        for (ConnectionNode* neighbour : node.GetConnectionsKeys()) {
            currentConnections.push_back(node.Connections(*neighbour));
        }
    }
    radio.PlayEffect(pebblekit::EffectsTypes::ScrollClick);
    haptics.PlayHaptic(pebblekit::HapticTypes::LightImpact);
}

// Chooses the answer for a player who leaves without pressing a button. An existing destination
// that was not moved is kept and a moved one goes back; an existing hub and the warehouse are
// kept; a station that was never confirmed is removed.
void MapController::DeselectCurrentStation()
{
    if (currentStation == nullptr) {
        return;
    }
    bool isYes = true;
    if (dynamic_cast<Destination*>(currentStation) != nullptr ||
        dynamic_cast<NonConnectedStations*>(currentStation) != nullptr) {
        isYes = isDraggingExistingStation && stationEditState != StationEditState::Edited;
    } else if (dynamic_cast<DistributionCentre*>(currentStation) != nullptr) {
        isYes = isDraggingExistingStation;
    }
    DestinationConfirmButtonsClick(isYes, false);
    HideStationButtons.Raise();
}

void MapController::SetStationEditModeToFalse(Station& station, bool isPlayAudio)
{
    station.SetEditMode(false);
    if (isPlayAudio) {
        radio.PlayEffect(pebblekit::EffectsTypes::UIButtonClick);
    }
}

// Settles the current station and lets go of it. Yes keeps or adds it; no sends a moved station
// back to its old cell or takes a new one off the map.
void MapController::DestinationConfirmButtonsClick(bool isYes, bool isPlayAudio)
{
    if (currentStation == nullptr) {
        return;
    }
    Station& station = *currentStation;
    const bool isHub = dynamic_cast<DistributionCentre*>(&station) != nullptr;
    const bool isDestination = dynamic_cast<Destination*>(&station) != nullptr;
    const bool isGenerator = dynamic_cast<NonConnectedStations*>(&station) != nullptr;
    const MapData& map = RuntimeData::MapData();
    if (isYes) {
        if (isGenerator) {
            if (stationEditState == StationEditState::Waiting) {
                SetStationEditModeToFalse(station, isPlayAudio);
            } else {
                StationAdded(isPlayAudio);
            }
        } else if (&station == warehouse) {
            SetStationEditModeToFalse(station, isPlayAudio);
        } else if (isHub) {
            // An existing hub cannot have moved, so closing edit mode is enough, while a new one
            // still has to be added.
            if (isDraggingExistingStation) {
                SetStationEditModeToFalse(station, isPlayAudio);
            } else {
                StationAdded(isPlayAudio);
            }
        } else if (isDestination) {
            if (stationEditState == StationEditState::Waiting) {
                // It keeps the connections it has.
                currentConnections.clear();
                SetStationEditModeToFalse(station, isPlayAudio);
            } else {
                StationAdded(isPlayAudio);
            }
        }
    } else if (isDraggingExistingStation && !isGenerator) {
        // A cancelled move is replayed as a drag back to the starting cell, which rebuilds the
        // station's place there, and is then confirmed as if the player had said yes.
        DragToPos(NodeGraph::GetPositionFromIndex(posResetIndex));
        OnDragEnd();
        // If the station never moved, DragToPos returns early and OnDragEnd deselects it, so there
        // may be nothing left to confirm.
        if (currentStation != nullptr) {
            // Puts the station on the spot at once, so the nested call finds it already at
            // targetPos and adds no landing entry.
            currentStation->localPosition = targetPos;
            DestinationConfirmButtonsClick(true, true);
            return;
        }
    } else {
        // The size must match the one used when the station was added, so that the same cells are
        // given back.
        const glm::ivec2 size = Square(isGenerator ? map.CoinGeneratorSize() : map.DcDestinationSize());
        if (IsInStationList(station)) {
            RemoveStationFromNetwork(station, station.StationNode()->Index(), size);
        } else {
            // It never found a place: only its provisional connections, if any, go.
            for (Connection* connection : currentConnections) {
                RemoveConnection(*connection);
            }
            currentConnections.clear();
        }
        // Existing stations of other kinds took the branch above, so one that gets here is a
        // generator that had been counted.
        if (isDraggingExistingStation) {
            GameplayData& game = context.CurrentGameplayData();
            game.SetCURRENT_COIN_GENERATORS(game.CURRENT_COIN_GENERATORS() - 1);
        }
        station.RemoveStation(false);
        if (isPlayAudio) {
            radio.PlayEffect(pebblekit::EffectsTypes::StationRemoved);
        }
    }
    // A station confirmed while still easing would stop short once currentStation is cleared, so
    // the rest of its way is handed to landingStations.
    if (isYes && station.localPosition != targetPos) {
        landingStations.emplace_back(&station, targetPos);
    }
    stationEditState = StationEditState::None;
    isDraggingExistingStation = false;
    currentStation = nullptr;
    isDragging = false;
}

// Turns a provisional placement into a confirmed one, for new stations and moved ones alike.
// currentStation must be set.
void MapController::StationAdded(bool isPlayAudio)
{
    Station& station = *currentStation;
    if (isPlayAudio) {
        radio.PlayEffect(pebblekit::EffectsTypes::StationAdded);
        haptics.PlayHaptic(pebblekit::HapticTypes::Success);
    }
    // Registers the station's node, which BuildMapSaveData consults to tell confirmed stations
    // from provisional ones.
    AddToStationConnectionNodes(*station.StationConnectionNode(), station, true);
    for (Connection* connection : currentConnections) {
        connectionGraph.AddConnection(*connection);
        CheckMaxConnections(connection->StartStation());
        CheckMaxConnections(connection->EndStation());
    }
    // A moved station was added to the map when first placed, so this step is for new ones.
    if (!isDraggingExistingStation) {
        station.StationAddedToMap();
    }
    // Empties the list without removing the connections, which now belong to the graph.
    currentConnections.clear();
    // Passes false because the sound for adding has already been handled above.
    SetStationEditModeToFalse(station, false);
    StationAddedEvent.Raise(station, isDraggingExistingStation);
    if (dynamic_cast<ConnectedStations*>(&station) != nullptr) {
        RefreshStationPaths();
    }
}

} // namespace drovenne
