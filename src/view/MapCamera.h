#pragma once

#include "platform/render/Camera.h"

#include <glm/vec2.hpp>

namespace drovenne {

// The fixed map view: the whole diamond of the map in the drawable, with a
// band kept free at the top for the interface.
struct MapCamera {
    static constexpr float GridStep = 0.25F; // world units between grid nodes
    static constexpr int MapRadius = 64; // grid steps from the centre to a corner of the diamond
    static constexpr float PlateauDepth = 0.3F; // the map stands this high above the hills around it

    // `hudBand`: the fraction of the drawable's height kept for the interface.
    static platform::OrthoCamera Fit(glm::ivec2 drawable, float hudBand);
};

} // namespace drovenne
