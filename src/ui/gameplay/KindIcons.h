#pragma once

#include "data/Enums.h"

#include <glm/vec4.hpp>

namespace drovenne::ui {

// The icon-font glyph that stands for a destination kind or a coin
// generator; the kind's colour comes from its configuration.
const char* DestinationGlyph(DestinationPackageType type);
const char* CoinGeneratorGlyph(CoinGeneratorType type);
// The kind's authored colour, or slate when it has no configuration.
glm::vec4 DestinationColour(DestinationPackageType type);

inline constexpr glm::vec4 HubColour{0.42F, 0.49F, 0.57F, 1.0F};
inline constexpr glm::vec4 CoinGeneratorColour{0.36F, 0.66F, 0.40F, 1.0F};

} // namespace drovenne::ui
