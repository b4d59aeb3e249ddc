/*
 * Turns the state of the map into draw calls. The constructor uploads the models and a few simple
 * shapes, joins each model's plain opaque parts into one mesh and resolves the models the drawing
 * code looks up. Each Draw then walks the map: moving and tinted things go into instance batches,
 * still scenery and wires into joined layers, and the cost tiles' multipliers into a label list.
 * Layers and batches are submitted only after the whole walk, and the labels follow in screen
 * space.
 */
#include "view/WorldView.h"

#include "data/GameContext.h"
#include "data/RuntimeData.h"
#include "map/MapController.h"
#include "map/features/Decoration.h"
#include "map/features/Environment.h"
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
#include "platform/core/Random.h"
#include "view/MapCamera.h"
#include "view/models/ModelLibrary.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>

#include <charconv>
#include <cmath>

namespace drovenne {
namespace {

constexpr glm::vec4 WaterColour{0.38F, 0.64F, 0.86F, 1.0F};
constexpr glm::vec3 WaterGlow{0.04F, 0.08F, 0.16F};
constexpr glm::vec4 TrackColour{0.42F, 0.40F, 0.44F, 1.0F};
constexpr glm::vec4 ShadowColour{0.05F, 0.08F, 0.12F, 0.22F};
constexpr glm::vec4 CoinGold{0.99F, 0.78F, 0.25F, 1.0F};
constexpr glm::vec4 RainColour{0.80F, 0.86F, 0.95F, 0.45F};
constexpr glm::vec3 MoteGlow{1.0F, 0.86F, 0.55F};
constexpr float HillShade = 0.88F; // the hills around the map sit a little darker than the map
constexpr float ParcelGlow = 0.55F; // how much of its kind's colour a parcel gives off at night
constexpr float WireGlow = 0.7F;

glm::mat4 Translation(glm::vec3 at) { return glm::translate(glm::mat4(1.0F), at); }

glm::mat4 Scaled(const glm::mat4& transform, glm::vec3 scale) { return glm::scale(transform, scale); }

// A square frame lying flat, one unit across its outside, `width` wide.
platform::MeshData SquareFrameMesh(float width)
{
    platform::MeshData mesh;
    const float o = 0.5F;
    // With a width of 0.08 the inner edge lies at 0.42 and the outer at 0.5. The four quads meet
    // along the corner diagonals, so none overlap.
    const float i = 0.5F - width;
    const glm::vec3 up(0.0F, 1.0F, 0.0F);
    const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 a = corners[k];
        const glm::vec2 b = corners[(k + 1) % 4];
        platform::AddFlatQuad(
            mesh, {a.x * o, 0, a.y * o}, {b.x * o, 0, b.y * o}, {b.x * i, 0, b.y * i}, {a.x * i, 0, a.y * i}, up);
    }
    return mesh;
}

// An open cylinder wall of unit radius and height standing on y = 0, seen
// from outside and from inside: a halo's glass.
platform::MeshData TubeMesh(int segments)
{
    platform::MeshData mesh;
    for (int k = 0; k < segments; ++k) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        const float a1 = glm::two_pi<float>() * static_cast<float>(k + 1) / static_cast<float>(segments);
        const glm::vec3 p0(std::cos(a0), 0.0F, std::sin(a0));
        const glm::vec3 p1(std::cos(a1), 0.0F, std::sin(a1));
        // The sum points at the middle of the segment, which gives the flat panel its normal. With
        // two segments the points would be opposite and the sum zero, so use three or more.
        const glm::vec3 out = glm::normalize(p0 + p1);
        const glm::vec3 up(0.0F, 1.0F, 0.0F);
        platform::AddFlatQuad(mesh, p0, p1, p1 + up, p0 + up, out);
        // The same panel with its corners in the reverse order and its normal turned inward, for
        // the view from inside.
        platform::AddFlatQuad(mesh, p0, p0 + up, p1 + up, p1, -out);
    }
    return mesh;
}

// A repeatable scatter in [0, 1) for particle number `i`.
float Scatter(int i, int salt)
{
    // The result depends on the two numbers alone, so a particle keeps its place from frame to
    // frame with nothing stored. A different salt gives the same particle another value, one for
    // each property.
    const float x = std::sin(static_cast<float>(i) * 12.9898F + static_cast<float>(salt) * 78.233F) * 43758.5453F;
    // Taking away the floor keeps negative values in range too: -3.25 becomes 0.75.
    return x - std::floor(x);
}

glm::vec4 KindColour(DestinationPackageType type)
{
    // A kind without a config shows white.
    const DestinationPackageConfig* config = RuntimeData::MapData().GetDestinationPackageConfig(type);
    return config != nullptr ? config->baseColor : glm::vec4(1.0F);
}

glm::vec3 Glow(glm::vec4 colour, float amount) { return glm::vec3(colour) * amount; }

platform::Material PartMaterial(const ModelPart& part)
{
    // The alpha of the night emission is its strength: (1, 0.5, 0) with alpha 0.4 gives (0.4, 0.2,
    // 0).
    return {part.baseColour, glm::vec3(part.nightEmission) * part.nightEmission.a};
}

constexpr platform::Material Untinted{};

float FootprintSide(const Station& station)
{
    const MapData& data = RuntimeData::MapData();
    // Starts from the size that hubs and destinations share. Warehouses replace it, and a station
    // that is not a ConnectedStations takes the coin generator's size.
    int steps = data.DcDestinationSize();
    if (const auto* connected = dynamic_cast<const ConnectedStations*>(&station)) {
        if (connected->StationType() == ConnectedStationType::Warehouse) {
            steps = data.WarehouseSize();
        }
    } else {
        steps = data.CoinGeneratorSize();
    }
    return MapCamera::GridStep * static_cast<float>(steps);
}

} // namespace

WorldView::WorldView(
    const GameContext& context, platform::Renderer& renderer, const ModelLibrary& models, const MapController& map)
    : renderer_(renderer),
      models_(models),
      context_(context),
      map_(map),
      ground_(renderer),
      scenery_(renderer),
      wires_(renderer)
{
    JoinedMesh plain;
    for (const Model& model : models.All()) {
        // Keyed by the model's address, so the library must keep its models in place for as long
        // as this view is used.
        UploadedModel& uploaded = uploaded_[&model];
        uploaded.model = &model;
        plain.Clear();
        for (const ModelPart& part : model.parts) {
            // Kind-coloured parts stay apart because their colour is chosen per instance, and
            // transparent ones because they go into a separate instance list. Everything else can
            // be baked into one mesh with its colours in the vertices.
            if (!part.isKindColoured && !PartMaterial(part).IsTransparent()) {
                plain.Add(part.mesh, glm::mat4(1.0F), PartMaterial(part));
                continue;
            }
            const platform::MeshHandle mesh = renderer.UploadMesh(part.mesh);
            if (mesh.IsValid()) {
                // Handles kept here are released by the destructor.
                ownMeshes_.push_back(mesh);
                uploaded.apart.push_back({batches_.Register(mesh), PartMaterial(part), part.isKindColoured});
            }
        }
        // A model made only of parts kept apart has nothing to join; its `joined` stays empty and
        // AddModel skips it.
        if (!plain.IsEmpty()) {
            const platform::MeshHandle mesh = renderer.UploadMesh(plain.Mesh(), plain.Colours());
            if (mesh.IsValid()) {
                ownMeshes_.push_back(mesh);
                uploaded.joined = batches_.Register(mesh);
            }
        }
    }
    // The plateau and the hills around it take the environment's ground colour.
    const float half = MapCamera::GridStep * MapCamera::MapRadius;
    // Half the diagonal is 0.25 * 64 = 16 world units, and the slab is 0.35 deep against the
    // plateau's height of 0.3.
    plateau_ = platform::DiamondSlabMesh(half, MapCamera::PlateauDepth + 0.05F);
    // The hills are scenery: the same for every game of the level.
    platform::Random hills(7);
    hills_.MakeGround(hills);
    ground_.Begin();
    // The ground's pieces are listed once, here, and never begun again, so the first Draw builds
    // the mesh and later ones only change its tint. The layer keeps pointers to both meshes, so
    // plateau_ and the hills' mesh must stay alive and unchanged. White lets the tint set the
    // colour.
    ground_.Add(plateau_, glm::mat4(1.0F), Untinted);
    ground_.Add(
        hills_.Mesh(), Translation(hills_.Origin()), {glm::vec4(glm::vec3(HillShade), 1.0F), glm::vec3(0.0F)}, true);
    ring_ = MakeShape(SquareFrameMesh(0.08F));
    disc_ = MakeShape(platform::DiscMesh(1.0F, 20));
    tube_ = MakeShape(TubeMesh(20));
    cube_ = MakeShape(platform::BoxMesh(glm::vec3(1.0F)));
    // The capacity doubles as the limit on labels per frame: DrawCostTile stops adding once it is
    // reached, so the list never grows its storage.
    labels_.reserve(16);
    // This must follow the upload loop, as it looks up each model in uploaded_.
    Resolve();
}

WorldView::~WorldView()
{
    // The joined layers release their own meshes; this list holds those uploaded by the
    // constructor and MakeShape.
    for (const platform::MeshHandle mesh : ownMeshes_) {
        renderer_.ReleaseMesh(mesh);
    }
}

// Registers the shape as a batch as well, so its instances go out in the same Flush as the models'
// parts.
WorldView::Shape WorldView::MakeShape(const platform::MeshData& mesh)
{
    const platform::MeshHandle handle = renderer_.UploadMesh(mesh);
    ownMeshes_.push_back(handle);
    return {handle, batches_.Register(handle)};
}

glm::vec4 WorldView::SkyColour(const Environment& environment)
{
    const bool isRain = environment.RainParticles().IsPlaying();
    // The sky switches at half night instead of blending, the same threshold at which DrawLabels
    // changes its ink.
    if (environment.NightAmount() > 0.5F) {
        return isRain ? glm::vec4(0.08F, 0.10F, 0.17F, 1.0F) : glm::vec4(0.07F, 0.09F, 0.19F, 1.0F);
    }
    return isRain ? glm::vec4(0.62F, 0.68F, 0.75F, 1.0F) : glm::vec4(0.78F, 0.88F, 0.95F, 1.0F);
}

platform::SceneSettings WorldView::Settings(const Environment& environment, const platform::OrthoCamera& camera)
{
    platform::SceneSettings settings;
    settings.clearColour = SkyColour(environment);
    settings.camera = camera;
    settings.lighting = environment.Lighting();
    return settings;
}

// Throws if the model was not among those the constructor uploaded.
const WorldView::UploadedModel& WorldView::Uploaded(const Model& model) const { return uploaded_.at(&model); }

void WorldView::Resolve()
{
    // Fills a list so that an entry's position equals its enum value, which lets the drawing code
    // index it with a plain cast. The values must therefore run from zero without gaps.
    const auto all = [&]<typename Kind>(std::vector<const UploadedModel*>& into, auto lookUp) {
        for (int i = 0; i < EnumCount<Kind>(); ++i) {
            into.push_back(&Uploaded(lookUp(static_cast<Kind>(i))));
        }
    };
    Resolved& r = resolved_;
    r.warehouse = &Uploaded(models_.Warehouse());
    r.hub = &Uploaded(models_.Hub());
    // Kind cannot be deduced from the arguments, so it is named through operator(). The lambdas
    // spell out a reference as their return type: without it they would return a copy, whose
    // address is not in uploaded_.
    all.operator()<DestinationPackageType>(
        r.destinations, [&](DestinationPackageType t) -> const Model& { return models_.Destination(t); });
    all.operator()<CoinGeneratorType>(
        r.coinGenerators, [&](CoinGeneratorType t) -> const Model& { return models_.CoinGenerator(t); });
    all.operator()<LandmarkType>(r.landmarks, [&](LandmarkType t) -> const Model& { return models_.Landmark(t); });
    all.operator()<DecorationType>(
        r.decorations, [&](DecorationType t) -> const Model& { return models_.Decoration(t); });
    // The order must match the values of PackageMesh, because DrawConnection indexes this list by
    // a parcel's mesh. DrawPiles relies on the warehouse shape being first.
    for (const PackageMesh shape :
        {PackageMesh::Warehouse, PackageMesh::Cone, PackageMesh::Ruby, PackageMesh::Pyramid, PackageMesh::Gem}) {
        r.parcels.push_back(&Uploaded(models_.Parcel(shape)));
    }
    r.locomotive = &Uploaded(models_.TrainLocomotive());
    r.car = &Uploaded(models_.TrainCar());
    r.coin = &Uploaded(models_.Coin());
    r.pole = &Uploaded(models_.Pole());
    r.bridge = &Uploaded(models_.Bridge());
    r.costTile = &Uploaded(models_.CostTile());
    r.airplane = &Uploaded(models_.Airplane());
}

void WorldView::AddModel(const UploadedModel& model, const glm::mat4& transform, glm::vec4 kindColour, glm::vec3 glow)
{
    // The joined mesh carries its colours in its vertices, so the instance is white and adds only
    // the glow.
    if (model.joined) {
        batches_.Add(*model.joined, transform, {glm::vec4(1.0F), glow});
    }
    for (const UploadedPart& part : model.apart) {
        // The caller's colour replaces the whole base colour of such a part, alpha included; the
        // other parts keep their own.
        const glm::vec4 base = part.isKindColoured ? kindColour : part.material.baseColour;
        batches_.Add(part.batch, transform, {base, part.material.nightEmission + glow});
    }
}

// Reads the model's source parts and not its uploaded ones, since the layer joins mesh data
// itself. Opaque parts go to the layer and transparent ones to the batches. The mesh data and the
// pieces must stay unchanged until the layer is drawn.
void WorldView::AddScenery(const UploadedModel& model, const glm::mat4& transform)
{
    for (const ModelPart& part : model.model->parts) {
        platform::Material material = PartMaterial(part);
        if (part.isKindColoured) {
            // Scenery has no kind, so these parts turn white but keep their alpha, which leaves
            // the choice between layer and batch to the part itself.
            material.baseColour = glm::vec4(glm::vec3(1.0F), material.baseColour.a);
        }
        if (!material.IsTransparent()) {
            scenery_.Add(part.mesh, transform, material);
        }
    }
    for (const UploadedPart& part : model.apart) {
        // `apart` also holds opaque kind-coloured parts, which the loop above has already added;
        // without this check they would be drawn twice.
        if (part.material.IsTransparent()) {
            batches_.Add(part.batch, transform, part.material);
        }
    }
}

void WorldView::AddShape(const Shape& shape, const glm::mat4& transform, const platform::Material& material)
{
    batches_.Add(shape.batch, transform, material);
}

void WorldView::Draw(const platform::SceneSettings& scene, const Environment& environment)
{
    // The clock is read once, so all particles of the frame are placed for the same moment.
    frameTime_ = context_.Clock().Now();
    labels_.clear();
    // Both layers must begin before DrawFeatures and the stations add to them; a later Begin would
    // drop those pieces.
    scenery_.Begin();
    wires_.Begin();
    DrawFeatures();
    for (const platform::SceneObject* child : map_.Root().Children()) {
        if (!child->IsActiveInHierarchy()) {
            continue;
        }
        if (auto* station = dynamic_cast<const Station*>(child)) {
            DrawStation(*station);
        } else if (auto* fx = dynamic_cast<const StationFx*>(child)) {
            DrawStationFx(*fx);
        } else if (auto* stream = dynamic_cast<const ConnectionFx*>(child)) {
            DrawConnectionFx(*stream);
        }
    }
    // The trial wires of a station being placed are not in the graph yet.
    for (Connection* connection : map_.CurrentConnections()) {
        const ConnectionNode* start = connection->StartNode();
        const ConnectionNode* end = connection->EndNode();
        // When the graph already holds this connection, the station it starts at has drawn it
        // above, and a second pass would add its wire and parcels twice.
        if (start != nullptr && end != nullptr && start->Connections(*end) != connection) {
            DrawConnection(*connection);
        }
    }
    DrawWeather(environment);
    // From here on the collected work is submitted. Anything added to a layer after its Draw would
    // be lost at the next Begin, and an instance added after Flush would show up one frame late.
    ground_.Draw({environment.GroundColour(), glm::vec3(0.0F)});
    scenery_.Draw();
    wires_.Draw();
    batches_.Flush(renderer_);
    DrawLabels(scene);
}

namespace {

// The building's own bump and turn, on the station's footprint: the lift it
// carries for the gauges above it would float our models off the ground.
glm::mat4 OnGround(const Station& station, const platform::SceneObject* building)
{
    if (building == nullptr) {
        return station.WorldMatrix();
    }
    glm::mat4 local = building->LocalMatrix();
    // Clears the offset and keeps turn and scale: a building lifted by 0.5 and swollen to 1.1
    // stands at the station's origin, still 1.1 in size.
    local[3] = glm::vec4(0.0F, 0.0F, 0.0F, 1.0F);
    return station.WorldMatrix() * local;
}

} // namespace

void WorldView::DrawStation(const Station& station)
{
    if (auto* destination = dynamic_cast<const Destination*>(&station)) {
        const platform::SceneObject* building = destination->DestinationBuilding();
        AddModel(*resolved_.destinations[static_cast<std::size_t>(destination->DestinationPackageType())],
            OnGround(station, building), KindColour(destination->DestinationPackageType()));
    } else if (auto* generator = dynamic_cast<const CoinGenerator*>(&station)) {
        const platform::SceneObject* building = generator->CoinGeneratorBuilding();
        AddModel(*resolved_.coinGenerators[static_cast<std::size_t>(generator->CoinGeneratorType())],
            OnGround(station, building));
    } else if (dynamic_cast<const Warehouse*>(&station) != nullptr) {
        // Warehouses and hubs have no kind of their own, so they pass white and the shared night
        // glow.
        AddModel(*resolved_.warehouse, station.WorldMatrix(), glm::vec4(1.0F), StationNightGlow);
    } else if (dynamic_cast<const DistributionCentre*>(&station) != nullptr) {
        AddModel(*resolved_.hub, station.WorldMatrix(), glm::vec4(1.0F), StationNightGlow);
    }
    DrawStationMarks(station);
    DrawPiles(station);
    // Each connection once, from the station it starts at.
    if (const ConnectionNode* node = station.StationConnectionNode(); node != nullptr) {
        for (const ConnectionNode* other : node->GetConnectionsKeys()) {
            Connection* connection = node->Connections(*other);
            if (connection != nullptr && connection->StartNode() == node) {
                DrawConnection(*connection);
            }
        }
    }
}

void WorldView::DrawStationMarks(const Station& station)
{
    const float side = FootprintSide(station);
    const platform::SceneObject& outline = station.BoundaryIndicator();
    if (outline.IsActiveInHierarchy()) {
        // Validity never takes a kind's colour: some kinds are nearly red.
        const bool isInvalid = station.BoundaryIndicatorMaterial() == BoundaryMaterial::Invalid;
        glm::vec4 colour = isInvalid ? RuntimeData::Red() : RuntimeData::Turquoise();
        colour.a = 0.9F;
        // With a side of 2 the frame is 2.3 across and reaches 0.15 past the footprint on each
        // side. Height is scaled by 1, so the small lifts below are not stretched along with it.
        const float frame = side + 0.3F;
        const glm::mat4 flat = Scaled(outline.WorldMatrix(), glm::vec3(frame, 1.0F, frame));
        const platform::Material look{colour, Glow(colour, 0.6F)};
        AddShape(ring_, flat * Translation({0, 0.02F, 0}), look);
        if (isInvalid) {
            // A cross over the footprint, its arms out past the building.
            for (const float turn : {0.25F, -0.25F}) {
                // A quarter of pi either way puts the arms on the diagonals. The frame is square,
                // so turning within its scale does not skew them.
                const glm::mat4 bar = glm::rotate(flat, glm::pi<float>() * turn, glm::vec3(0, 1, 0));
                // The length of 1.35 is a little under the square's diagonal of 1.414, so the arms
                // end near the corners. They lie higher than the ring, at 0.03 against 0.02.
                AddShape(cube_, Scaled(bar * Translation({0, 0.03F, 0}), glm::vec3(1.35F, 0.02F, 0.09F)), look);
            }
        }
    }
    if (auto* connected = dynamic_cast<const ConnectedStations*>(&station)) {
        const platform::SceneObject& halo = connected->Halo();
        if (halo.IsActiveInHierarchy()) {
            glm::vec4 colour = station.HaloColour();
            colour.a = 0.35F;
            // The tube has unit radius, so the radius is the scale itself. A side of 2 gives 1.25,
            // past the middle of each side but short of the corners at 1.41.
            const float radius = 0.5F * side + 0.25F;
            AddShape(tube_, Scaled(halo.WorldMatrix(), glm::vec3(radius, 0.45F, radius)), {colour, Glow(colour, 0.5F)});
        }
    }
}

void WorldView::DrawPiles(const Station& station)
{
    const auto addParcel = [&](const platform::SceneObject& parcel, const StationPackageDataPtr& data) {
        // The colour comes from the parcel's data, so a parcel without data is skipped.
        if (!parcel.IsActiveInHierarchy() || !data) {
            return;
        }
        const glm::vec4 colour = KindColour(data->DestinationPackageType());
        // Slot 0 is the warehouse shape, which every piled parcel uses whatever its kind; only the
        // colour tells them apart.
        AddModel(*resolved_.parcels[0], parcel.WorldMatrix(), colour);
    };
    if (auto* warehouse = dynamic_cast<const Warehouse*>(&station)) {
        for (int i = 0; i < Warehouse::kTotalPackageBases; ++i) {
            for (platform::SceneObject* child : warehouse->PackageBase(i).Children()) {
                // A base may have children of other types, so only the parcels among them are
                // picked out.
                if (const auto* parcel = dynamic_cast<const WarehousePackage*>(child)) {
                    addParcel(*parcel, parcel->StationPackageData());
                }
            }
        }
    } else if (auto* hub = dynamic_cast<const DistributionCentre*>(&station)) {
        for (const DCPackage* parcel : hub->AllDcPackages()) {
            addParcel(*parcel, parcel->StationPackageData());
        }
        const platform::SceneObject& shadow = hub->PackageShadows();
        // An empty hub casts no parcel shadow, even while the shadow object is active.
        if (shadow.IsActiveInHierarchy() && !hub->AllDcPackages().empty()) {
            AddShape(disc_, Scaled(shadow.WorldMatrix(), glm::vec3(0.16F, 1.0F, 0.16F)) * Translation({0, 0.01F, 0}),
                {ShadowColour, glm::vec3(0.0F)});
        }
    }
}

void WorldView::DrawConnection(const Connection& connection)
{
    const Wire& wire = connection.Wire();
    if (wire.IsActiveInHierarchy()) {
        const glm::vec4 colour = wire.Colour();
        // The colour is part of the layer's hash, so recolouring a single wire rebuilds the joined
        // mesh of all wires. The mesh is held by pointer and must not change before wires_ is
        // drawn.
        wires_.Add(wire.Mesh(), wire.WorldMatrix(), {colour, Glow(colour, WireGlow)}, true);
    }
    for (Package* parcel : connection.PackagesOnConnection()) {
        if (parcel->IsActiveInHierarchy() && parcel->StationPackageData()) {
            const glm::vec4 colour = KindColour(parcel->StationPackageData()->DestinationPackageType());
            // The mesh value is used directly as a position in the list, in the order Resolve
            // filled it.
            AddModel(*resolved_.parcels[static_cast<std::size_t>(parcel->Mesh())], parcel->WorldMatrix(), colour,
                Glow(colour, ParcelGlow));
        }
    }
    if (RiverBridge* bridge = connection.RiverBridge(); bridge != nullptr && bridge->Object().IsActiveInHierarchy()) {
        AddModel(*resolved_.bridge, bridge->Object().WorldMatrix());
    }
}

void WorldView::DrawFeatures()
{
    for (River* river : map_.Rivers()) {
        if (river->Object().IsActiveInHierarchy()) {
            // The last argument marks the mesh as wound the map's way, so its triangles are turned
            // over when joined.
            scenery_.Add(river->Mesh(), river->Object().WorldMatrix(), {WaterColour, WaterGlow}, true);
        }
    }
    for (Railway* railway : map_.Railways()) {
        if (railway->Object().IsActiveInHierarchy()) {
            DrawRailway(*railway);
        }
    }
    for (const Landmark* landmark : map_.Landmarks()) {
        if (landmark->IsActive()) {
            AddScenery(*resolved_.landmarks[static_cast<std::size_t>(landmark->LandmarkType())],
                Translation(landmark->Position()));
        }
    }
    for (Decoration* decoration : map_.Decorations()) {
        if (decoration->IsActive()) {
            // The index counts quarter turns about the vertical axis: 3 gives 270 degrees.
            const glm::mat4 at = glm::rotate(Translation(decoration->Position()),
                glm::half_pi<float>() * static_cast<float>(decoration->RotationIndex()), glm::vec3(0, 1, 0));
            AddScenery(*resolved_.decorations[static_cast<std::size_t>(decoration->DecorationType())], at);
        }
        // The aeroplane goes into the batches, unlike the decoration it belongs to. A moving piece
        // in the scenery layer would change its hash and rebuild the whole layer every frame it
        // moved.
        if (const Airplane* airplane = decoration->Airplane(); airplane != nullptr && decoration->IsActive()) {
            // The flight frame shrinks the circuit onto the airport; the model keeps its own size.
            AddModel(*resolved_.airplane,
                Scaled(airplane->Object().WorldMatrix(), glm::vec3(1.0F / Airplane::FlightFrameScale)));
        }
    }
    for (CostMultiplier* tile : map_.CostMultipliers()) {
        DrawCostTile(*tile);
    }
}

void WorldView::DrawRailway(const Railway& railway)
{
    scenery_.Add(railway.Mesh(), railway.Object().WorldMatrix(), {TrackColour, glm::vec3(0.0F)}, true);
    for (const auto& pole : railway.Poles()) {
        if (pole->IsActiveInHierarchy()) {
            AddScenery(*resolved_.pole, pole->WorldMatrix());
        }
    }
    const Train& train = railway.Train();
    // The track and poles are already added, so they stay visible without a train; its cars and
    // coins do not.
    if (!train.Object().IsActiveInHierarchy()) {
        return;
    }
    bool isLocomotive = true;
    for (const auto& car : train.Bogeys()) {
        if (car->IsActiveInHierarchy()) {
            AddModel(isLocomotive ? *resolved_.locomotive : *resolved_.car, car->WorldMatrix());
        }
        // Cleared even when the first car is hidden, so the car behind it never turns into a
        // locomotive.
        isLocomotive = false;
    }
    for (const auto& coin : train.Coins()) {
        if (coin->object.IsActiveInHierarchy()) {
            AddModel(*resolved_.coin, coin->object.WorldMatrix());
        }
    }
}

void WorldView::DrawCostTile(const CostMultiplier& tile)
{
    const platform::SceneObject& object = tile.Object();
    // A tile shrunk to nothing is skipped whole, together with its halo and label.
    if (!object.IsActiveInHierarchy() || object.localScale.x <= 0.0F) {
        return;
    }
    AddModel(*resolved_.costTile, object.WorldMatrix());
    if (tile.Halo().IsActiveInHierarchy()) {
        glm::vec4 colour = RuntimeData::Turquoise();
        colour.a = 0.3F;
        AddShape(tube_, Scaled(tile.Halo().WorldMatrix(), glm::vec3(0.3F, 0.6F, 0.3F)), {colour, Glow(colour, 0.5F)});
    }
    // Only a free tile shows its multiplier. Tiles past the label limit are still drawn, just
    // without one.
    if (tile.OccupyingStation() == nullptr && labels_.size() < labels_.capacity()) {
        labels_.push_back({object.WorldPosition() + glm::vec3(0.0F, 0.35F, 0.0F), tile.Multiplier()});
    }
}

void WorldView::DrawStationFx(const StationFx& fx)
{
    const platform::SceneObject& halo = fx.HaloRenderer();
    const glm::vec4 colour = fx.HaloRendererMaterial().color;
    if (halo.IsActiveInHierarchy()) {
        AddShape(tube_, Scaled(halo.WorldMatrix(), glm::vec3(0.5F, 0.6F, 0.5F)), {colour, Glow(colour, 0.6F)});
    }
    // Only the playing state and start colour of the chosen effect are used; the particles
    // themselves are placed below.
    const ParticleEffect& particles =
        fx.CurrentFxType() == StationFx::FxType::PackageLost ? fx.HaloParticlesLost() : fx.HaloParticles();
    if (!particles.IsPlaying()) {
        return;
    }
    const glm::vec4 tint = particles.StartColor();
    const glm::vec3 centre = fx.WorldPosition();
    // The phase runs from 0 to 1 and wraps, so each cube repeats its climb once per unit of clock
    // time.
    const auto phase = static_cast<float>(std::fmod(frameTime_, 1.0));
    for (int i = 0; i < 14; ++i) {
        const float angle = glm::two_pi<float>() * Scatter(i, 1);
        // A phase of 0.8 with a scatter of 0.5 wraps to 0.3, which puts the cube 0.37 above the
        // centre at a size of 0.035.
        const float rise = std::fmod(phase + Scatter(i, 2), 1.0F);
        const float radius = 0.35F + 0.3F * Scatter(i, 3);
        const glm::vec3 at = centre + glm::vec3(std::cos(angle) * radius, 0.1F + rise * 0.9F, std::sin(angle) * radius);
        // The cube shrinks to almost nothing at the top, which hides its jump back to the bottom.
        const float size = 0.05F * (1.0F - rise);
        AddShape(cube_, Scaled(Translation(at), glm::vec3(size)), {glm::vec4(glm::vec3(tint), 1.0F), Glow(tint, 1.0F)});
    }
}

void WorldView::DrawConnectionFx(const ConnectionFx& fx)
{
    if (!fx.IsConnectionFxMoving() || fx.CurrentConnection() == nullptr) {
        return;
    }
    const glm::vec4 tint = fx.Particles().StartColor();
    const glm::vec3 head = fx.WorldPosition();
    for (int i = 0; i < 12; ++i) {
        // The offsets depend on the cube's number only, so the cluster keeps its form as it
        // follows the head. Scaled by 0.15 below, they reach at most 0.075 along each axis.
        const glm::vec3 spread(Scatter(i, 4) - 0.5F, Scatter(i, 5) - 0.5F, Scatter(i, 6) - 0.5F);
        // Sizes fall from 0.05 for the first cube to 0.017 for the twelfth. More than 16 cubes
        // would take the size below zero.
        const float size = 0.05F - 0.003F * static_cast<float>(i);
        AddShape(cube_, Scaled(Translation(head + spread * 0.15F), glm::vec3(size)),
            {glm::vec4(glm::vec3(tint), 1.0F), Glow(tint, 1.0F)});
    }
}

void WorldView::DrawWeather(const Environment& environment)
{
    const auto time = static_cast<float>(frameTime_);
    const float half = MapCamera::GridStep * MapCamera::MapRadius;
    if (environment.RainParticles().IsPlaying()) {
        constexpr float Height = 6.0F;
        for (int i = 0; i < 220; ++i) {
            // A drop falls the full height in 1 / 1.6 = 0.625 units of clock time, then starts
            // again at the top. A fall of 0.25 puts it at a height of 4.5.
            const float fall = std::fmod(time * 1.6F + Scatter(i, 7), 1.0F);
            const glm::vec3 at(
                (Scatter(i, 8) * 2.0F - 1.0F) * half, Height * (1.0F - fall), (Scatter(i, 9) * 2.0F - 1.0F) * half);
            // Drops are scattered over a square, and those outside the map's diamond are left out:
            // with a half diagonal of 16, x = 10 and z = 8 add up to 18. A drop's x and z never
            // change, so the same ones are skipped each time.
            if (std::abs(at.x) + std::abs(at.z) > half) {
                continue;
            }
            AddShape(cube_, Scaled(Translation(at), glm::vec3(0.015F, 0.35F, 0.015F)), {RainColour, glm::vec3(0.1F)});
        }
    } else if (environment.NightParticles().IsPlaying()) {
        // Motes appear only while no rain is playing, since rain is tested first.
        for (int i = 0; i < 60; ++i) {
            // The motes stay within 11.2 units of the centre along x and z and bob between heights
            // of 0.2 and 1. The scattered phase keeps them out of step.
            const glm::vec3 at((Scatter(i, 10) * 2.0F - 1.0F) * half * 0.7F,
                0.6F + 0.4F * std::sin(time * 0.7F + 6.0F * Scatter(i, 11)),
                (Scatter(i, 12) * 2.0F - 1.0F) * half * 0.7F);
            AddShape(cube_, Scaled(Translation(at), glm::vec3(0.03F)), {glm::vec4(0.3F, 0.28F, 0.2F, 1.0F), MoteGlow});
        }
    }
}

void WorldView::DrawLabels(const platform::SceneSettings& scene)
{
    if (labels_.empty()) {
        return;
    }
    const glm::vec2 size = renderer_.DrawableSize();
    // An empty drawable would divide by zero in the aspect ratio below.
    if (size.x <= 0.0F || size.y <= 0.0F) {
        return;
    }
    const glm::mat4 viewProjection = scene.camera.ViewProjection(size.x / size.y);
    // Sized with the map: a label keeps to its tile as the camera zooms.
    const float pixelsPerUnit = size.y / (2.0F * scene.camera.size);
    platform::TextStyle style;
    // A drawable 1080 pixels high with a camera size of 10 has 54 pixels to the unit, so text is
    // 11.88 pixels. The clamp keeps it readable when zoomed far out and modest when close.
    style.pixelSize = std::clamp(0.22F * pixelsPerUnit, 9.0F, 40.0F);
    // Dark ink by day, pale at night, so the label reads on either ground.
    style.colour =
        scene.lighting.nightAmount > 0.5F ? glm::vec4(0.92F, 0.94F, 0.98F, 1.0F) : glm::vec4(0.17F, 0.21F, 0.27F, 1.0F);
    const float coin = style.pixelSize * 0.8F;
    for (const Label& label : labels_) {
        const glm::vec4 clip = viewProjection * glm::vec4(label.anchor, 1.0F);
        // Clip coordinates run from -1 to 1 with y up, pixels from the top left with y down: clip
        // (0, 0) is the middle and y = 1 the top edge. The camera is orthographic, so no division
        // by w is needed.
        const glm::vec2 centre((clip.x * 0.5F + 0.5F) * size.x, (0.5F - clip.y * 0.5F) * size.y);
        char text[16] = {'x'};
        const auto [end, ec] = std::to_chars(text + 1, text + sizeof text, label.multiplier);
        // If the number does not fit in the buffer, the label is just the x.
        const std::string_view line(text, ec == std::errc() ? static_cast<std::size_t>(end - text) : 1);
        const glm::vec2 textSize = renderer_.MeasureText(line, style);
        // Coin, gap and text are centred as one line. The gap of 0.2 coins must agree with the 1.2
        // coins by which the text is moved below.
        const float width = coin + 0.2F * coin + textSize.x;
        const glm::vec2 left = centre - glm::vec2(0.5F * width, 0.0F);
        // The darker quad sits 0.06 coins lower and is drawn before the gold one, so only its
        // lower rim shows.
        renderer_.DrawQuad({left - glm::vec2(0.0F, 0.5F * coin) + glm::vec2(0.0F, 0.06F * coin), glm::vec2(coin),
            {0.55F, 0.38F, 0.08F, 0.5F}, 0.5F * coin, 2.0F});
        renderer_.DrawQuad({left - glm::vec2(0.0F, 0.5F * coin), glm::vec2(coin), CoinGold, 0.5F * coin, 1.0F});
        renderer_.DrawText(line, left + glm::vec2(1.2F * coin, -0.5F * textSize.y), style);
    }
}

} // namespace drovenne
