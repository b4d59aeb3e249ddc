/*
 * Groups mesh instances into batches and hands them to the renderer once the walk over the map is
 * done. Batches are never removed, so an index from Register stays good as long as the object
 * lives.
 */
#include "view/InstanceBatches.h"

#include <algorithm>

namespace drovenne {

std::size_t InstanceBatches::Register(platform::MeshHandle mesh)
{
    const auto found =
        std::find_if(batches_.begin(), batches_.end(), [&](const Batch& batch) { return batch.mesh == mesh; });
    if (found != batches_.end()) {
        return static_cast<std::size_t>(found - batches_.begin());
    }
    batches_.push_back({mesh, {}, {}});
    return batches_.size() - 1;
}

void InstanceBatches::Add(std::size_t batch, const glm::mat4& transform, const platform::Material& material)
{
    // The index is not checked, so it must come from Register on this same object.
    Batch& into = batches_[batch];
    (material.IsTransparent() ? into.transparent : into.opaque).push_back({transform, material});
}

void InstanceBatches::Flush(platform::Renderer& renderer)
{
    for (Batch& batch : batches_) {
        renderer.DrawInstanced(batch.mesh, batch.opaque);
        renderer.DrawInstanced(batch.mesh, batch.transparent);
        batch.opaque.clear();
        batch.transparent.clear();
    }
}

} // namespace drovenne
