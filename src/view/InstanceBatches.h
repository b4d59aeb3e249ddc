#pragma once

#include "platform/render/Renderer.h"

#include <cstddef>
#include <vector>

namespace drovenne {

// Per-mesh lists of instances, filled while the map is walked and sent as one
// instanced draw per mesh and transparency. The lists keep their storage from
// frame to frame, so a steady frame allocates nothing.
class InstanceBatches {
public:
    // The batch a mesh's instances go into; registering the same mesh again
    // gives the same batch.
    std::size_t Register(platform::MeshHandle mesh);

    void Add(std::size_t batch, const glm::mat4& transform, const platform::Material& material);
    // Submits every non-empty list, opaque and transparent apart, and empties them.
    void Flush(platform::Renderer& renderer);

private:
    struct Batch {
        platform::MeshHandle mesh;
        std::vector<platform::MeshInstance> opaque;
        std::vector<platform::MeshInstance> transparent;
    };

    std::vector<Batch> batches_;
};

} // namespace drovenne
