#pragma once

#include "platform/render/Mesh.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace drovenne {

// One colour of a model: every primitive of that colour joined into one mesh,
// so a model draws in as few calls as it has colours.
struct ModelPart {
    platform::MeshData mesh; // flat-shaded (one normal per face), model space, y up,
                             // origin at the centre of the footprint on the ground, world units
    glm::vec4 baseColour{1.0F};
    glm::vec4 nightEmission{0.0F}; // alpha 0: the part does not glow at night
    bool isKindColoured = false; // drawn in the destination kind's baseColor instead of baseColour
};

struct Model {
    std::string name; // "<group>/<model>", e.g. "landmarks/BigBen"
    std::vector<ModelPart> parts;
};

} // namespace drovenne
