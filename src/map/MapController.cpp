/*
 * Fills the map's object pools, sets up the warehouse and the per-frame movement, and relays
 * parcel, coin and music reports between the stations and the game. Pooled objects are owned by
 * the map and lent out as raw pointers; several kinds find their own way back through a removal
 * event subscribed when they are made. A parcel sent along a connection ends in its arrival
 * handler, which looks up the station by its node and hands over the data. Init has to run before
 * anything uses the grid or the warehouse, since both are null until then.
 */
#include "map/MapController.h"

#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "kit/audio/IRadio.h"
#include "map/features/Decoration.h"
#include "map/features/Landmark.h"
#include "map/features/Railway.h"
#include "map/features/River.h"
#include "map/features/RiverBridge.h"
#include "map/grid/ConnectionNode.h"
#include "map/stations/CoinGenerator.h"
#include "map/stations/Connection.h"
#include "map/stations/ConnectionFx.h"
#include "map/stations/CostMultiplier.h"
#include "map/stations/DCPackage.h"
#include "map/stations/Destination.h"
#include "map/stations/DistributionCentre.h"
#include "map/stations/Package.h"
#include "map/stations/StationFx.h"
#include "map/stations/Warehouse.h"
#include "map/stations/WarehousePackage.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace drovenne {

namespace {

// Pool hooks for objects that are switched on and off directly. Features that wrap a scene object
// use small lambdas through Object() instead.
template <typename T> void Activate(T* object) { object->SetActive(true); }
template <typename T> void Deactivate(T* object) { object->SetActive(false); }

} // namespace

// The factories capture this and use context, root, owned and riders. Those members are declared
// ahead of the pools, so they already exist whenever a factory runs; keep that order.
MapController::MapController(GameContext& gameContext, pebblekit::IRadio& radioOut, pebblekit::IHaptics& hapticsOut)
    : radio(radioOut),
      haptics(hapticsOut),
      context(gameContext),
      warehousePackagePool(
          [this] {
              // The subscription is made once, when the package is created, and not on each take.
              // Subscribing on every take would pile up handlers and return the same package
              // several times.
              auto* package = Own(std::make_unique<WarehousePackage>(context));
              package->PackageRemovedEvent.Subscribe([this](WarehousePackage& p) { warehousePackagePool.Return(&p); });
              return package;
          },
          Activate<WarehousePackage>, Deactivate<WarehousePackage>),
      dcPool(
          [this] {
              auto* hub = Own(std::make_unique<DistributionCentre>(context));
              hub->tag = "Dc";
              hub->SetParent(&root);
              // Init belongs to creation, so a hub taken again from the pool does not pass through
              // here. State left from its last use has to be reset elsewhere.
              hub->Init(static_cast<IStationHost&>(*this));
              return hub;
          },
          Activate<DistributionCentre>, Deactivate<DistributionCentre>),
      dcPackagePool(
          [this] {
              auto* package = Own(std::make_unique<DCPackage>(context));
              package->PackageRemovedEvent.Subscribe([this](DCPackage& p) { dcPackagePool.Return(&p); });
              return package;
          },
          Activate<DCPackage>, Deactivate<DCPackage>),
      destinationPool(
          [this] {
              auto* destination = Own(std::make_unique<Destination>(context));
              destination->tag = "Destination";
              destination->SetParent(&root);
              destination->Init(static_cast<IStationHost&>(*this));
              return destination;
          },
          Activate<Destination>, Deactivate<Destination>),
      packagePool(
          [this] {
              auto* package = OwnRider(std::make_unique<Package>(context));
              package->SetParent(&root);
              package->PackageCancelledEvent.Subscribe([this](Package& p) { packagePool.Return(&p); });
              package->PackageReachedEvent.Subscribe(
                  [this](const StationPackageDataPtr& data, Package& p, ConnectionNode& node) {
                      packagePool.Return(&p);
                      // The station is looked up on arrival, not at departure. If the node is no
                      // longer registered by then, the lookup gives nullptr and the parcel's data
                      // goes to nobody.
                      if (ConnectedStations* station = AllStationConnectionNodes(node)) {
                          station->AddPackageToStation(data);
                      }
                  });
              return package;
          },
          Activate<Package>, Deactivate<Package>),
      connectionPool([this] {
          // Unlike the other pools, this one is given no hooks to switch its objects on and off.
          Connection* connection = Own(std::make_unique<Connection>(context));
          connection->Wire().SetParent(&root);
          // Heights are local to the root: wires at 0.5 run above the rivers, which lie at 0.025.
          connection->Wire().localPosition.y = 0.5F;
          connection->RemoveEvent.Subscribe([this](Connection& c) {
              // Not every connection crosses a river, so the bridge may be null. It is taken down
              // before the connection goes back to the pool, where it could be handed out again.
              if (c.RiverBridge() != nullptr) {
                  c.RiverBridge()->RemoveBridge();
              }
              connectionPool.Return(&c);
          });
          return connection;
      }),
      riverPool(
          [this] {
              // No removal subscription is made for rivers here, so whoever takes one must return
              // it to the pool.
              auto* river = Own(std::make_unique<River>());
              river->Object().SetParent(&root);
              river->Object().localPosition.y = 0.025F;
              river->Init();
              return river;
          },
          [](River*& r) { r->Object().SetActive(true); }, [](River*& r) { r->Object().SetActive(false); }),
      riverBridgePool(
          [this] {
              RiverBridge* bridge = Own(std::make_unique<RiverBridge>());
              bridge->Object().SetParent(&root);
              bridge->RiverBridgeRemoveEvent.Subscribe([this](RiverBridge& b) { riverBridgePool.Return(&b); });
              return bridge;
          },
          [](RiverBridge*& b) { b->Object().SetActive(true); }, [](RiverBridge*& b) { b->Object().SetActive(false); }),
      railwayPool(
          [this] {
              // Railways draw from the same generator that StationRandom gives the stations, so an
              // added or reordered draw on one side changes what the other gets.
              Railway* railway =
                  Own(std::make_unique<Railway>(context, static_cast<IFeatureHost&>(*this), context.GameRandom()));
              railway->Object().SetParent(&root);
              railway->Init();
              railway->RemovedEvent.Subscribe([this](Railway& r) { railwayPool.Return(&r); });
              return railway;
          },
          [](Railway*& r) { r->Object().SetActive(true); }, [](Railway*& r) { r->Object().SetActive(false); }),
      costMultiplierPool(
          [this] {
              CostMultiplier* tile = Own(std::make_unique<CostMultiplier>(context));
              tile->Object().SetParent(&root);
              tile->Init();
              return tile;
          },
          [](CostMultiplier*& t) { t->Object().SetActive(true); },
          [](CostMultiplier*& t) { t->Object().SetActive(false); }),
      coinGeneratorPool(
          [this] {
              auto* generator = Own(std::make_unique<CoinGenerator>(context));
              generator->tag = "CoinGenerator";
              generator->SetParent(&root);
              generator->Init(static_cast<IStationHost&>(*this));
              return generator;
          },
          Activate<CoinGenerator>, Deactivate<CoinGenerator>),
      stationFxPool(
          [this] {
              auto* fx = Own(std::make_unique<StationFx>(context));
              fx->SetParent(&root);
              fx->RemovedEvent.Subscribe([this](StationFx& f) { stationFxPool.Return(&f); });
              return fx;
          },
          Activate<StationFx>, Deactivate<StationFx>),
      connectionFxPool(
          [this] {
              auto* fx = OwnRider(std::make_unique<ConnectionFx>(context));
              fx->SetParent(&root);
              fx->RemovedEvent.Subscribe([this](ConnectionFx& f) { connectionFxPool.Return(&f); });
              return fx;
          },
          Activate<ConnectionFx>, Deactivate<ConnectionFx>)
{
}

// Routines started in the map's name use its members, so they are stopped before those members are
// destroyed.
MapController::~MapController() { context.Routines().StopAll(this); }

// Call this once: a second call would add another frame handler, and stations, trains and
// decorations would all be updated twice a frame.
void MapController::Init()
{
    nodeGraph = std::make_unique<NodeGraph>(RuntimeData::GameParameters().IsAllowDiagonalConnections());
    warehouse = Own(std::make_unique<drovenne::Warehouse>(context));
    warehouse->tag = "Warehouse";
    warehouse->SetParent(&root);
    warehouse->Init(static_cast<IStationHost&>(*this));
    warehouse->SetActive(false);
    // Turns the boundary size into a limit in world units. A size of 64 gives (64 - 8) * 0.25 =
    // 14, the same as the field's initial value.
    stationSnapBoundary = static_cast<float>(RuntimeData::GameParameters().BoundarySize() - 8) * 0.25F;
    for (DecorationType type : RuntimeData::MapData().GetDecorationKeys()) {
        const DecorationTemplate* decorationTemplate = RuntimeData::MapData().GetDecoration(type);
        if (decorationTemplate == nullptr) {
            // A type without a template gets no pool, so a later lookup in decorationsPool can
            // come up empty.
            continue;
        }
        // Copied by value so that the factory, which may run much later, does not depend on the
        // template pointer.
        const glm::ivec2 size = decorationTemplate->size;
        decorationsPool.emplace(type,
            pebblekit::SimplePool<Decoration*>(
                [this, type, size] {
                    auto* decoration = Own(std::make_unique<Decoration>(type, size));
                    decoration->Init();
                    return decoration;
                },
                [](Decoration*& d) { d->SetActive(true); }, [](Decoration*& d) { d->SetActive(false); }));
    }
    // The map moves its own: the stations easing onto their nodes, the trains
    // and the airplanes; the view only draws them.
    frameSubscriptions.Add(context.Loop().Update, [this](float) {
        EaseStations();
        for (Railway* railway : railways) {
            railway->Update();
        }
        for (Decoration* decoration : decorations) {
            // Decorations advance by the clock's smoothed step; the value the Update event passes
            // in is ignored.
            decoration->Update(context.Clock().SmoothDeltaTime());
        }
    });
    isInteractable = false;
}

// Gives 0 before Init has made the warehouse.
int MapController::WarehouseStorageCapacity() const { return warehouse != nullptr ? warehouse->StorageCapacity() : 0; }

void MapController::Gameover()
{
    // Closes the map to input but leaves the current station selected; only its boundary indicator
    // is switched off.
    isInteractable = false;
    if (currentStation != nullptr) {
        currentStation->SetBoundaryIndicator(false);
    }
}

void MapController::SetStationsPause(bool isPause)
{
    // Reaches just the stations listed at this moment. One that joins later is not paused by this
    // call.
    for (ConnectedStations* station : networkStations) {
        station->SetPause(isPause);
    }
    for (NonConnectedStations* station : nonNetworkStations) {
        station->SetPause(isPause);
    }
}

// Upgrades, effects and music sets.

void MapController::StationUpgrade(ConnectedStationUpgradeType type)
{
    // The cast gives nullptr both when no station is current and when the current one is not a
    // connected station, so one check covers both.
    auto* station = dynamic_cast<ConnectedStations*>(currentStation);
    if (station == nullptr) {
        return;
    }
    GameplayData& game = context.CurrentGameplayData();
    // Keeps the delivery count from before the first upgrade. With both totals at 0 and 37 parcels
    // delivered it stores 37; once either total is above 0 the stored value is left alone.
    if (game.TOTAL_STORAGE_UPGRADES() == 0 && game.TOTAL_CONNECTION_UPGRADES() == 0) {
        game.SetPACKAGES_DELIVERED_BEFORE_UPGRADE(game.PACKAGES_DELIVERED());
    }
    ShowStationFx(*station, StationFxType::StationUpgraded);
    station->ApplyStationUpgrade(type);
    if (type != ConnectedStationUpgradeType::Connection) {
        return;
    }
    // A stream runs out along every connection, away from the station.
    ConnectionNode& node = *station->StationConnectionNode();
    for (ConnectionNode* neighbour : node.GetConnectionsKeys()) {
        // Each neighbour key must have a connection, as the result is dereferenced unchecked.
        // IsReverse tells the effect whether leaving this station means running against the
        // connection's own direction.
        Connection& connection = *node.Connections(*neighbour);
        connectionFxPool.Take()->ShowConnectionsParticlesAnim(
            connection, connection.IsReverse(node), connection.ConnectionColor());
    }
}

// Takes an effect from the pool and lets it go: the subscription made in the factory returns it
// when it reports its removal. Added and upgraded stations get the same look; a lost package has
// its own halo and colour.
void MapController::ShowStationFx(Station& station, StationFxType type)
{
    const float scale = &station == warehouse ? 4.0F : 1.25F;
    StationFx& fx = *stationFxPool.Take();
    if (type == StationFxType::PackageLost) {
        fx.ShowPackageLostHaloAnim(station.Position(), HaloMaterial{"PackageLostMat", RuntimeData::Red()}, scale);
        return;
    }
    const glm::vec4 colour = station.HaloColour();
    HaloMaterial haloMaterial{"WarehouseHaloMat", colour};
    if (const auto* destination = dynamic_cast<const Destination*>(&station)) {
        // The material name is built from the type's name string plus "HaloMat", so a new
        // destination type needs a material named to match.
        haloMaterial.name = EnumNameString(destination->DestinationPackageType()) + "HaloMat";
    }
    fx.ShowHaloParticlesAnim(station.Position(), colour, haloMaterial, scale);
}

// A station is listed once however often it is added, which keeps the share from being inflated.
// The share is raised even when the list did not change.
void MapController::AddToKickStations(Station& station)
{
    if (std::find(kickStations.begin(), kickStations.end(), &station) == kickStations.end()) {
        kickStations.push_back(&station);
    }
    RaiseMusicPercent(true);
}

void MapController::RemoveFromKickStations(Station& station)
{
    // Erasing a station that is not listed does nothing, so callers need not check first.
    std::erase(kickStations, &station);
    RaiseMusicPercent(true);
}

void MapController::AddToHiHatStations(Station& station)
{
    // The same rule as for the kick list: no duplicates, and a report either way.
    if (std::find(hiHatStations.begin(), hiHatStations.end(), &station) == hiHatStations.end()) {
        hiHatStations.push_back(&station);
    }
    RaiseMusicPercent(false);
}

void MapController::RemoveFromHiHatStations(Station& station)
{
    std::erase(hiHatStations, &station);
    RaiseMusicPercent(false);
}

void MapController::RaiseMusicPercent(bool isKick)
{
    // The warehouse and every hub placed so far hold storage that fills.
    const float storageStations = static_cast<float>(context.CurrentGameplayData().CURRENT_DC() + 1);
    // The added 1 for the warehouse also keeps the divisor above zero when no hub is placed. With
    // 3 hubs and 1 listed station the share is 1 / 4 = 0.25.
    if (isKick) {
        KickStationPercent.Raise(static_cast<float>(kickStations.size()) / storageStations);
    } else {
        HiHatStationPercent.Raise(static_cast<float>(hiHatStations.size()) / storageStations);
    }
}

// Parcel and coin relays.

void MapController::SendPackageOnConnection(
    const StationPackageDataPtr& stationPackageData, Connection& connection, bool isReversed, float moveTime)
{
    const auto& kinds = eligibleDestinationPackageTypes;
    const auto it = std::find(kinds.begin(), kinds.end(), stationPackageData->DestinationPackageType());
    // The mesh follows the type's place in the eligible list: the third type added gets index 2,
    // and a type not listed gets -1.
    const int meshIndex = it == kinds.end() ? -1 : static_cast<int>(it - kinds.begin());
    packagePool.Take()->MoveOnConnection(stationPackageData, connection, isReversed, meshIndex, moveTime);
}

void MapController::PackageReceived(Station& station, DestinationPackageType type, int deliveryCost)
{
    PackageReceivedEvent.Raise(station, type, deliveryCost);
}

void MapController::PackageLost(Station& station)
{
    // Raised before the loss time is updated, so listeners can still read the time of the previous
    // loss.
    PackageLostEvent.Raise(station);
    ShowStationFx(station, StationFxType::PackageLost);
    GameplayData& game = context.CurrentGameplayData();
    // A loss at game time 100 after one at 90 passes 10 to every station in the network, not only
    // to the one that lost the package.
    const float sinceLastLoss = game.GAME_TIME - game.LAST_PACKAGE_LOST_TIME();
    for (ConnectedStations* networkStation : networkStations) {
        networkStation->PackageLost(sinceLastLoss);
    }
    // Recorded after the stations have slowed, so the next loss measures
    // the time since this one.
    game.SetLAST_PACKAGE_LOST_TIME(game.GAME_TIME);
}

void MapController::AddEligibleDestinationPackageType(DestinationPackageType type)
{
    // Types are only appended here and duplicates skipped, so the indexes that
    // SendPackageOnConnection derives from this list do not shift when a type is added.
    if (std::find(eligibleDestinationPackageTypes.begin(), eligibleDestinationPackageTypes.end(), type) ==
        eligibleDestinationPackageTypes.end()) {
        eligibleDestinationPackageTypes.push_back(type);
    }
}

void MapController::CoinGeneratorEarned(int qty, Station& station)
{
    CoinGeneratorCoinsEarnedEvent.Raise(station, qty);
}

void MapController::TrainCoinsEarned(int qty) { TrainCoinsEarnedEvent.Raise(qty); }

ConnectedStations* MapController::AllStationConnectionNodes(const ConnectionNode& connectionNode) const
{
    // The key is the node's address, not its grid position. The result is nullptr for an
    // unregistered node and also for a station that is not a connected one.
    const auto it = allStationConnectionNodes.find(&connectionNode);
    return it == allStationConnectionNodes.end() ? nullptr : dynamic_cast<ConnectedStations*>(it->second);
}

const GameplayData& MapController::CurrentGameplayData() const { return context.CurrentGameplayData(); }

// The caller owns the pole until it gives it back through ReturnRailwayPole. A reused pole is only
// switched on again, so its parent and placement must be set by the caller.
std::unique_ptr<platform::SceneObject> MapController::TakeRailwayPole()
{
    if (railwayPoles.empty()) {
        auto pole = std::make_unique<platform::SceneObject>("RailwayPole");
        return pole;
    }
    auto pole = std::move(railwayPoles.back());
    railwayPoles.pop_back();
    pole->SetActive(true);
    return pole;
}

// Takes ownership back and hides the pole for reuse. The pole must not be null.
void MapController::ReturnRailwayPole(std::unique_ptr<platform::SceneObject> pole)
{
    pole->SetActive(false);
    railwayPoles.push_back(std::move(pole));
}

void MapController::PlayEffect(pebblekit::EffectsTypes effect) { radio.PlayEffect(effect); }

// Only puts the station back in the pool of its kind; the map's lists and node registry are not
// touched, so it has to be taken out of those separately. A station of another kind matches no
// branch and is left as it is.
void MapController::AddStationToPool(Station& station)
{
    if (auto* hub = dynamic_cast<DistributionCentre*>(&station)) {
        dcPool.Return(hub);
    } else if (auto* destination = dynamic_cast<Destination*>(&station)) {
        destinationPool.Return(destination);
    } else if (auto* generator = dynamic_cast<CoinGenerator*>(&station)) {
        coinGeneratorPool.Return(generator);
    }
}

// The package is lent, not given: it returns to the pool through its PackageRemovedEvent, so the
// caller must not delete it or use it after that.
WarehousePackage& MapController::GetWarehousePackage() { return *warehousePackagePool.Take(); }

DCPackage& MapController::GetDCPackage() { return *dcPackagePool.Take(); }

} // namespace drovenne
