/*
 * Turns a model description into meshes by folding each placed primitive into the part that shares
 * its look, or into a new part when none does. Vertices are moved into model space as they are
 * appended, so parts need no transforms of their own.
 */
#include "view/models/ModelBuilder.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace drovenne {
namespace {

bool SameLook(const ModelPart& part, const PlacedPrimitive& placed)
{
    // A kind-coloured primitive's own colour is ignored, but its glow still has to match.
    return part.isKindColoured == placed.isKindColoured && part.nightEmission == placed.nightEmission &&
        (placed.isKindColoured || part.baseColour == placed.colour);
}

void Append(platform::MeshData& into, const platform::MeshData& mesh, const glm::mat4& transform)
{
    const glm::mat3 turn(transform);
    // Must be read before vertices are added: with 8 already there, the mesh's index 2 becomes 10.
    const auto first = static_cast<std::uint32_t>(into.vertices.size());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        into.vertices.emplace_back(transform * glm::vec4(mesh.vertices[v], 1.0F));
        into.normals.push_back(glm::normalize(turn * mesh.normals[v]));
    }
    for (const std::uint32_t i : mesh.triangles) {
        into.triangles.push_back(first + i);
    }
}

} // namespace

Model BuildModel(const ModelDescription& description)
{
    Model model;
    model.name = description.name;
    for (const PlacedPrimitive& placed : description.primitives) {
        auto part = std::find_if(model.parts.begin(), model.parts.end(),
            [&](const ModelPart& candidate) { return SameLook(candidate, placed); });
        if (part == model.parts.end()) {
            ModelPart added;
            added.baseColour = placed.isKindColoured ? glm::vec4(1.0F) : placed.colour;
            added.nightEmission = placed.nightEmission;
            added.isKindColoured = placed.isKindColoured;
            model.parts.push_back(std::move(added));
            // push_back may reallocate and always invalidates the end iterator, so part is taken
            // afresh.
            part = model.parts.end() - 1;
        }
        Append(part->mesh, PrimitiveMesh(placed.primitive), placed.transform);
    }
    return model;
}

} // namespace drovenne
