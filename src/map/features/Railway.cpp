/*
 * Builds a track from grid cells and runs a train on it. MakeRailway turns the cells into points
 * with headings, makes poles, mesh and train path from them, and then starts the train. The train
 * path is measured by distance, and GetBogeyPos maps such a distance back to a place on it. Poles
 * are borrowed from the host and held until RemoveRailway hands them back, which belongs before
 * the next MakeRailway.
 */
#include "map/features/Railway.h"

#include "data/GameplayData.h"
#include "map/features/IFeatureHost.h"
#include "map/features/ProceduralMeshUtil.h"
#include "map/grid/NodeGraph.h"
#include "platform/core/Random.h"
#include "platform/core/Rounding.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <cmath>
#include <utility>

namespace drovenne {
namespace {

// Cars ride a little above the track surface.
constexpr glm::vec3 BogeyLift(0.0F, 0.055F, 0.0F);
// The authored pole is this tall at scale 1.
constexpr float PoleModelHeight = 0.8F;

} // namespace

Railway::Railway(
    GameContext& context, IFeatureHost& featureHost, platform::Random& randomSource, int carCount, int coinCount)
    : MapEntity(MapEntityType::Railway), host(featureHost), random(randomSource), train(context, carCount, coinCount)
{
}

void Railway::Init()
{
    mapEntityType = MapEntityType::Railway;
    // MakeRailway starts this train, so Init belongs before it.
    train.Init(*this, host, random);
}

void Railway::MakeRailway(std::vector<GridIndex> path, float height, float probability)
{
    // GenerateRailway bakes the object's matrix into the mesh, so the object must sit at the
    // origin until then; otherwise a height would be in both the mesh and the object.
    object.localPosition = glm::vec3(0.0F);
    trainCoinProbability = probability;
    railwayPath = std::move(path);
    ProcessPath(height);
    object.localPosition = glm::vec3(0.0F, height, 0.0F);
}

void Railway::ProcessPath(float height)
{
    // The last cell gets no point of its own, so track and trains end at the
    // second-last cell.
    railData.clear();
    // Five cells give four points, the last of them heading for the fifth cell. Writing b + 1 on
    // the left keeps an empty path from wrapping round.
    for (std::size_t b = 0; b + 1 < railwayPath.size(); ++b) {
        const glm::vec3 position = NodeGraph::GetPositionFromIndex(railwayPath[b]);
        const glm::vec3 next = NodeGraph::GetPositionFromIndex(railwayPath[b + 1]);
        railData.emplace_back(position, ProceduralMeshUtil::GetAngle(position, next));
    }
    if (height > PoleMinHeight) {
        MakePoles(height);
    }
    // The train starts last, once the path and distances that place its cars are ready.
    GenerateRailway();
    GenerateTrainPath();
    StartTrain();
}

void Railway::MakePoles(float height)
{
    if (railwayPath.empty()) {
        return;
    }
    std::vector<GridIndex> corners{railwayPath.front()};
    // Point b of railData belongs to cell b of the path, so a change of angle marks that cell as a
    // corner.
    for (std::size_t b = 1; b < railData.size(); ++b) {
        if (railData[b].Angle() != railData[b - 1].Angle()) {
            corners.push_back(railwayPath[b]);
        }
    }
    corners.push_back(railwayPath.back());

    std::vector<GridIndex> spots{corners.front()};
    for (std::size_t k = 1; k < corners.size(); ++k) {
        const glm::vec2 from(static_cast<float>(corners[k - 1].x), static_cast<float>(corners[k - 1].y));
        const glm::vec2 to(static_cast<float>(corners[k].x), static_cast<float>(corners[k].y));
        const float distance = glm::distance(from, to);
        if (distance >= static_cast<float>(PoleSpacing)) {
            // The extra poles split the run evenly: 45 cells give 2 extras at one and two thirds,
            // 15 cells apart; exactly 20 cells give 1 in the middle.
            const int extra = static_cast<int>(std::floor(distance / static_cast<float>(PoleSpacing)));
            for (int i = 1; i <= extra; ++i) {
                const glm::vec2 spot = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(extra + 1));
                spots.push_back({platform::RoundToInt(spot.x), platform::RoundToInt(spot.y)});
            }
        }
        spots.push_back(corners[k]);
    }

    for (const GridIndex spot : spots) {
        std::unique_ptr<platform::SceneObject> pole = host.TakeRailwayPole();
        pole->SetParent(&object);
        pole->SetActive(true);
        // Only the height is stretched: a track at 1.6 scales the pole by 2 and sets it 0.8 below
        // the track. The position is relative to the railway object, which MakeRailway raises
        // afterwards.
        pole->localScale = glm::vec3(1.0F, height / PoleModelHeight, 1.0F);
        pole->localPosition = NodeGraph::GetPositionFromIndex(spot) - glm::vec3(0.0F, height * 0.5F, 0.0F);
        poles.push_back(std::move(pole));
    }
}

void Railway::GenerateRailway()
{
    // The rail bed, a flat box under the track, and the sleepers' surface.
    const platform::MeshData bed =
        ProceduralMeshUtil::GetCoveredPathMesh(railData, trackRadius, 0.25F, false, -0.25F * trackRadius - 0.01F);
    // With the default radius the bed is 0.03125 high either way and lowered by 0.04125, so its
    // top lies 0.01 under this ribbon and the two surfaces don't coincide.
    const platform::MeshData sleepers = ProceduralMeshUtil::GetOpenPathMesh(railData, 0.6F * trackRadius, 0.0F);
    const glm::mat4 placement = object.WorldMatrix();
    const std::array<platform::MeshCombineEntry, 2> entries{
        platform::MeshCombineEntry{&bed, placement}, platform::MeshCombineEntry{&sleepers, placement}};
    mesh = platform::CombineMeshes(entries);
}

void Railway::GenerateTrainPath()
{
    trainPath = ProceduralMeshUtil::GetMovementPathPositions(railData);
    trainPathTimes.clear();
    for (std::size_t i = 0; i < trainPath.size(); ++i) {
        // Each entry is the distance travelled up to that point, so the list matches trainPath in
        // length and never decreases.
        trainPathTimes.push_back(i == 0 ? 0.0F : trainPathTimes.back() + glm::distance(trainPath[i - 1], trainPath[i]));
    }
}

void Railway::StartTrain() { train.StartTrain(random.Range(2.0F, 3.0F)); }

glm::vec3 Railway::GetBogeyPos(float time) const
{
    // Finds the first segment that ends beyond `time`. With distances 0, 2 and 5, time 3 falls in
    // the second segment, a third of the way along. The clamp holds negative times at the first
    // point.
    for (std::size_t i = 0; i + 1 < trainPath.size(); ++i) {
        if (time < trainPathTimes[i + 1]) {
            const float length = trainPathTimes[i + 1] - trainPathTimes[i];
            const float fraction = length > 0.0F ? glm::clamp((time - trainPathTimes[i]) / length, 0.0F, 1.0F) : 0.0F;
            return glm::mix(trainPath[i], trainPath[i + 1], fraction) + BogeyLift;
        }
    }
    // This value carries no BogeyLift; paths with fewer than two points end here too.
    return glm::vec3(0.0F);
}

void Railway::RemoveRailway()
{
    train.RemoveTrain();
    for (std::unique_ptr<platform::SceneObject>& pole : poles) {
        // Each pole is hidden and detached before it goes back, so the pool gets none that still
        // hangs on this railway.
        pole->SetActive(false);
        pole->SetParent(nullptr);
        host.ReturnRailwayPole(std::move(pole));
    }
    poles.clear();
    // Raised last, when the train is removed and no poles are held, so a listener may reuse the
    // railway.
    RemovedEvent.Raise(*this);
}

bool Railway::TrainClick(const platform::SceneObject& collider)
{
    if (!train.TrainClick(collider)) {
        return false;
    }
    // Paid only after the train accepts the tap; on day 4 that is 200 coins.
    host.TrainCoinsEarned(host.CurrentGameplayData().DAY() * TrainCoinsPerDay);
    return true;
}

void Railway::Update() { train.Update(); }

} // namespace drovenne
