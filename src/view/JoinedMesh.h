#pragma once

#include "platform/render/Material.h"
#include "platform/scene/MeshData.h"

#include <glm/mat4x4.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace drovenne {

// Pieces of many colours joined into one mesh that carries its colours per
// vertex, so they draw in one call. The storage is kept from one build to
// the next.
class JoinedMesh {
public:
    void Clear();
    // The piece moved by `transform` and painted `colour`. The map builds its
    // meshes with front faces clockwise as seen, the other way round from the
    // renderer; `isMapWound` turns each of their triangles over.
    void Add(const platform::MeshData& piece, const glm::mat4& transform, const platform::Material& colour,
        bool isMapWound = false);

    bool IsEmpty() const { return mesh_.triangles.empty(); }
    const platform::MeshData& Mesh() const { return mesh_; }
    std::span<const platform::Material> Colours() const { return colours_; }

private:
    platform::MeshData mesh_;
    std::vector<platform::Material> colours_;
};

} // namespace drovenne
