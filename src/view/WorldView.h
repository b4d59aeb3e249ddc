#pragma once

#include "data/Enums.h"
#include "map/features/Ground.h"
#include "platform/core/Event.h"
#include "platform/render/Renderer.h"
#include "view/InstanceBatches.h"
#include "view/JoinedLayer.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace drovenne {

class Connection;
class ConnectionFx;
class CostMultiplier;
class Environment;
class GameContext;
class MapController;
struct Model;
class ModelLibrary;
class Railway;
class Station;
class StationFx;
struct ModelPart;

// Draws the map of a running game: every station, parcel, wire and feature
// the map controller owns, as it stands this frame. Built once per map: every
// model's meshes are uploaded up front, each model's plain colours joined
// into one mesh, and each frame the moving objects become instanced draws,
// one per mesh. What stands still (ground, scenery, wires) is joined into a
// mesh per layer, built again only when the layer changes. The view only
// reads the map: whatever moves on it, the map moves.
class WorldView {
public:
    // Animations follow the context's engine clock.
    WorldView(
        const GameContext& context, platform::Renderer& renderer, const ModelLibrary& models, const MapController& map);
    ~WorldView();
    WorldView(const WorldView&) = delete;
    WorldView& operator=(const WorldView&) = delete;

    // The sky behind the map in the environment's weather and time of day.
    static glm::vec4 SkyColour(const Environment& environment);
    // The night glow the warehouse and the hubs give off all over, so the
    // network's landmarks stand out of the dark.
    static constexpr glm::vec3 StationNightGlow{0.16F, 0.17F, 0.20F};
    // Sky, light and the given camera.
    static platform::SceneSettings Settings(const Environment& environment, const platform::OrthoCamera& camera);

    // Between the renderer's BeginFrame and EndFrame, with the scene that frame began with.
    void Draw(const platform::SceneSettings& scene, const Environment& environment);

    // How often the scenery and the wires have been joined; unchanged frames add none.
    std::size_t SceneryBuilds() const { return scenery_.Builds(); }
    std::size_t WireBuilds() const { return wires_.Builds(); }

private:
    struct UploadedPart {
        std::size_t batch = 0;
        platform::Material material;
        bool isKindColoured = false;
    };
    struct UploadedModel {
        const Model* model = nullptr;
        std::optional<std::size_t> joined; // its opaque parts not in the kind's colour, as one mesh
        std::vector<UploadedPart> apart; // kind-coloured and see-through parts
    };
    struct Shape {
        platform::MeshHandle mesh;
        std::size_t batch = 0;
    };
    struct Label {
        glm::vec3 anchor{0.0F};
        int multiplier = 1;
    };

    // The library looks models up by name, which costs a string each time,
    // so every model the map can show is looked up once here.
    struct Resolved {
        const UploadedModel* warehouse = nullptr;
        const UploadedModel* hub = nullptr;
        std::vector<const UploadedModel*> destinations; // by DestinationPackageType
        std::vector<const UploadedModel*> coinGenerators; // by CoinGeneratorType
        std::vector<const UploadedModel*> landmarks; // by LandmarkType
        std::vector<const UploadedModel*> decorations; // by DecorationType
        std::vector<const UploadedModel*> parcels; // by PackageMesh
        const UploadedModel* locomotive = nullptr;
        const UploadedModel* car = nullptr;
        const UploadedModel* coin = nullptr;
        const UploadedModel* pole = nullptr;
        const UploadedModel* bridge = nullptr;
        const UploadedModel* costTile = nullptr;
        const UploadedModel* airplane = nullptr;
    };

    const UploadedModel& Uploaded(const Model& model) const;
    void Resolve();
    void AddModel(const UploadedModel& model, const glm::mat4& transform, glm::vec4 kindColour = glm::vec4(1.0F),
        glm::vec3 glow = glm::vec3(0.0F));
    // A model that stands still: its opaque parts into the scenery, the rest drawn as usual.
    void AddScenery(const UploadedModel& model, const glm::mat4& transform);
    void AddShape(const Shape& shape, const glm::mat4& transform, const platform::Material& material);
    Shape MakeShape(const platform::MeshData& mesh);

    void DrawStation(const Station& station);
    void DrawStationMarks(const Station& station);
    void DrawPiles(const Station& station);
    void DrawConnection(const Connection& connection);
    void DrawFeatures();
    void DrawRailway(const Railway& railway);
    void DrawCostTile(const CostMultiplier& tile);
    void DrawStationFx(const StationFx& fx);
    void DrawConnectionFx(const ConnectionFx& fx);
    void DrawWeather(const Environment& environment);
    void DrawLabels(const platform::SceneSettings& scene);

    platform::Renderer& renderer_;
    const ModelLibrary& models_;
    const GameContext& context_;
    const MapController& map_;
    InstanceBatches batches_;
    JoinedLayer ground_;
    JoinedLayer scenery_;
    JoinedLayer wires_;
    std::vector<platform::MeshHandle> ownMeshes_;
    std::map<const Model*, UploadedModel> uploaded_;
    Resolved resolved_;
    Ground hills_;
    platform::MeshData plateau_;
    Shape ring_;
    Shape disc_;
    Shape tube_;
    Shape cube_;
    std::vector<Label> labels_;
    double frameTime_ = 0.0;
};

} // namespace drovenne
