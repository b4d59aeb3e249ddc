#pragma once

#include "platform/text/StringCache.h"
#include "platform/text/TextRasteriser.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <string_view>

namespace platform {

struct GlTextTexture {
    GLuint texture = 0; // single-channel coverage
    glm::ivec2 size{0};
};

// One texture per distinct line of text, rasterised on first use and kept
// while it keeps being drawn.
class GlTextTextures {
public:
    static constexpr int FramesToKeep = 120;

    GlTextTextures();

    // Null when the line renders to nothing. Counts rasterisations in `rendered`.
    const GlTextTexture* Get(std::string_view utf8, std::string_view family, int pixelSize, int& rendered);
    glm::ivec2 Measure(std::string_view utf8, std::string_view family, int pixelSize);
    void EndFrame() { cache_.EndFrame(); }

private:
    TextRasteriser rasteriser_;
    StringCache<GlTextTexture> cache_;
};

} // namespace platform
