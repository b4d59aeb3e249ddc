#pragma once

#include "data/GridIndex.h"
#include "map/MapEntity.h"
#include "platform/scene/MeshData.h"
#include "platform/scene/SceneObject.h"

#include <span>
#include <vector>

namespace drovenne {

// A one-node-wide river drawn as a flat ribbon along its nodes. The map
// marks every node of its path as river-occupied, so no station stands on it.
class River : public MapEntity {
public:
    River();

    void Init() override;
    // Keeps the expanded path and rebuilds the ribbon through it.
    void MakeRiver(std::vector<GridIndex> riverPath);

    std::span<const GridIndex> RiverPath() const { return riverPath; }
    const platform::MeshData& Mesh() const { return mesh; }
    platform::SceneObject& Object() { return object; }
    const platform::SceneObject& Object() const { return object; }

    // Width of the ribbon.
    float meshThickness = 0.25F;

private:
    void GenerateRiver();

    platform::SceneObject object{"River"};
    platform::MeshData mesh;
    std::vector<GridIndex> riverPath;
};

} // namespace drovenne
