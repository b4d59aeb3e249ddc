#pragma once

#include "view/models/ModelGroups.h"
#include "view/models/PrimitiveMesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace drovenne {

// A primitive placed in its model, with its colours resolved.
struct PlacedPrimitive {
    Primitive primitive;
    glm::mat4 transform{1.0F}; // rotation and uniform scale only, so normals turn with it
    glm::vec4 colour{1.0F};
    bool isKindColoured = false;
    glm::vec4 nightEmission{0.0F};
};

struct ModelDescription {
    std::string name; // "<group>/<model>"
    std::vector<PlacedPrimitive> primitives;
};

using Palette = std::map<std::string, glm::vec4, std::less<>>;
using Components = std::map<std::string, std::vector<PlacedPrimitive>, std::less<>>;

// Strict readers of the files in assets/models/; every fault throws
// DataError "<file>: <json path>: <problem>".
Palette ReadPalette(const std::filesystem::path& file);
Components ReadComponents(const std::filesystem::path& file, const Palette& palette);
// The group's models in the group's order; the file must hold exactly those.
std::vector<ModelDescription> ReadModelGroup(
    const std::filesystem::path& file, const ModelGroup& group, const Palette& palette, const Components& components);

} // namespace drovenne
