#pragma once

#include "data/GridIndex.h"
#include "map/MapEntity.h"
#include "map/features/ProceduralPathData.h"
#include "map/features/Train.h"
#include "platform/core/Event.h"
#include "platform/scene/MeshData.h"
#include "platform/scene/SceneObject.h"

#include <glm/vec3.hpp>

#include <memory>
#include <span>
#include <vector>

namespace platform {
class Random;
} // namespace platform

namespace drovenne {

class IFeatureHost;

// A fixed track across the map carrying an endless run of trains. The map
// marks its cells as occupied; the owner calls Update once per frame.
class Railway : public MapEntity {
public:
    // Raised poles stand every this many cells or fewer between corners.
    static constexpr int PoleSpacing = 20;
    // Tracks this low lie on the ground without poles.
    static constexpr float PoleMinHeight = 0.2F;
    // Coins a tapped coin train pays per day of the game.
    static constexpr int TrainCoinsPerDay = 50;

    Railway(GameContext& context, IFeatureHost& host, platform::Random& random, int carCount = 3, int coinCount = 6);

    platform::Event<Railway&> RemovedEvent;

    void Init() override;
    // Lays the track along every cell of the path, raised to `height`, and
    // starts the first train.
    void MakeRailway(std::vector<GridIndex> railwayPath, float height, float trainCoinProbability);
    // A new train with a speed drawn from [2, 3] world units per second.
    void StartTrain();
    // Where a car stands `time` track units along the train path: the first
    // point before the start; (0, 0, 0) at or past the end.
    glm::vec3 GetBogeyPos(float time) const;
    // Takes the railway down: its poles go back to the shared pool and
    // RemovedEvent tells the owner to pool it.
    void RemoveRailway();
    // Collects the coins of this railway's train when the collider is one of
    // its cars; reports day * 50 coins to the host. True when it paid.
    bool TrainClick(const platform::SceneObject& collider);
    // One frame of the train, on the engine clock.
    void Update();

    std::span<const GridIndex> RailwayPath() const { return railwayPath; }
    // Length of the train path.
    float MaxPathTime() const { return trainPathTimes.empty() ? 0.0F : trainPathTimes.back(); }
    float TrainCoinProbability() const { return trainCoinProbability; }
    std::span<const ProceduralPathData> RailData() const { return railData; }
    std::span<const glm::vec3> TrainPath() const { return trainPath; }
    std::span<const float> TrainPathTimes() const { return trainPathTimes; }
    const std::vector<std::unique_ptr<platform::SceneObject>>& Poles() const { return poles; }
    const platform::MeshData& Mesh() const { return mesh; }
    platform::SceneObject& Object() { return object; }
    const platform::SceneObject& Object() const { return object; }
    drovenne::Train& Train() { return train; }
    const drovenne::Train& Train() const { return train; }

    // Half width of the track.
    float trackRadius = 0.125F;

private:
    void ProcessPath(float height);
    void MakePoles(float height);
    void GenerateRailway();
    void GenerateTrainPath();

    IFeatureHost& host;
    platform::Random& random;
    platform::SceneObject object{"Railway"};
    platform::MeshData mesh;
    std::vector<GridIndex> railwayPath;
    std::vector<glm::vec3> trainPath;
    std::vector<float> trainPathTimes;
    std::vector<std::unique_ptr<platform::SceneObject>> poles;
    drovenne::Train train;
    std::vector<ProceduralPathData> railData;
    float trainCoinProbability = 0.0F;
};

} // namespace drovenne
