#include "map/features/River.h"

#include "map/features/ProceduralMeshUtil.h"
#include "map/grid/NodeGraph.h"

#include <utility>

namespace drovenne {

River::River() : MapEntity(MapEntityType::River) { }

void River::Init() { mapEntityType = MapEntityType::River; }

void River::MakeRiver(std::vector<GridIndex> path)
{
    riverPath = std::move(path);
    GenerateRiver();
}

void River::GenerateRiver()
{
    // Each node faces the next; the last node only closes the ribbon of the
    // point before it.
    std::vector<ProceduralPathData> points;
    if (riverPath.size() > 1) {
        points.reserve(riverPath.size() - 1);
    }
    for (std::size_t i = 0; i + 1 < riverPath.size(); ++i) {
        const glm::vec3 position = NodeGraph::GetPositionFromIndex(riverPath[i]);
        const glm::vec3 next = NodeGraph::GetPositionFromIndex(riverPath[i + 1]);
        points.emplace_back(position, ProceduralMeshUtil::GetAngle(position, next));
    }
    mesh = ProceduralMeshUtil::GetOpenPathMesh(points, meshThickness, 0.0F);
}

} // namespace drovenne
