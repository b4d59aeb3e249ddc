/*
 * Gives each distinct line of text a texture of its own, keyed by text, family and pixel size. Get
 * answers from the cache, or else renders the line, uploads its coverage and stores the entry. An
 * entry with texture 0 stands for a line that renders to nothing, and callers see it as null.
 */
#include "platform/render/gl/GlTextTextures.h"

#include <string>

namespace platform {

// Entries for empty lines can go through this too, since glDeleteTextures ignores the name 0.
GlTextTextures::GlTextTextures() : cache_(FramesToKeep, [](GlTextTexture& t) { glDeleteTextures(1, &t.texture); }) { }

const GlTextTexture* GlTextTextures::Get(std::string_view utf8, std::string_view family, int pixelSize, int& rendered)
{
    TextKey key{std::string(utf8), std::string(family), pixelSize};
    if (const GlTextTexture* hit = cache_.Find(key)) {
        return hit->texture != 0 ? hit : nullptr;
    }
    ++rendered;
    const TextBitmap bitmap = rasteriser_.Render(utf8, family, pixelSize);
    GlTextTexture entry;
    if (!bitmap.coverage.empty()) {
        entry.size = {bitmap.width, bitmap.height};
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        // Coverage is one byte per texel, so row lengths need not be multiples of 4, GL's default
        // alignment.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(
            GL_TEXTURE_2D, 0, GL_R8, bitmap.width, bitmap.height, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.coverage.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Lines that render to nothing are remembered too, so they are not retried every frame.
    const GlTextTexture& stored = cache_.Insert(std::move(key), entry);
    return stored.texture != 0 ? &stored : nullptr;
}

glm::ivec2 GlTextTextures::Measure(std::string_view utf8, std::string_view family, int pixelSize)
{
    return rasteriser_.Measure(utf8, family, pixelSize);
}

} // namespace platform
