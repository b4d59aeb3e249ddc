#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace drovenne {

// What the first game window shows, read afresh every frame.
struct FirstWindowView {
    glm::ivec2 warehousePos{0}; // grid index of the warehouse's centre
    int warehouseSize = 8; // footprint side in grid steps (8 steps: 9 × 9 nodes)
    glm::vec4 groundColour{0.66F, 0.80F, 0.62F, 1.0F};
    std::string statusLine; // one line of text, top left; empty shows no panel
};

} // namespace drovenne
