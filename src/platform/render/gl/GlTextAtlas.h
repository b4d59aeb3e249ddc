#pragma once

#include "platform/render/Renderer.h"
#include "platform/text/StringCache.h"
#include "platform/text/TextRasteriser.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// Where one rasterised line of text lies in the atlas.
struct GlTextLine {
    int page = -1; // -1 when the line renders to nothing
    glm::ivec2 origin{0}; // texel of its top-left corner
    glm::ivec2 size{0};
};

// Lines of text rasterised whole (shaped, in display order) on first use
// and packed into a few single-channel pages, so the interface draws its
// text in a draw per page rather than a draw per line. Lines are kept while
// they keep being drawn; a page whose lines are all gone is used afresh.
class GlTextAtlas {
public:
    static constexpr int FramesToKeep = 120;
    static constexpr int PageSize = 1024;
    // When these are full, every page is cleared and lines are rasterised
    // again as they are drawn.
    static constexpr int MaxPages = 4;

    GlTextAtlas();
    ~GlTextAtlas();
    GlTextAtlas(const GlTextAtlas&) = delete;
    GlTextAtlas& operator=(const GlTextAtlas&) = delete;

    // Null when the line renders to nothing. Counts rasterisations, and
    // the characters they drew as the missing-glyph box, in `stats`.
    // `beforeClear` runs before pages are cleared to make room, so lines
    // placed earlier in the frame can be drawn first.
    const GlTextLine* Get(std::string_view utf8, std::string_view family, int pixelSize, FrameStats& stats,
        const std::function<void()>& beforeClear);
    GLuint PageTexture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
    glm::ivec2 PageDimensions(int page) const { return pages_[static_cast<std::size_t>(page)].dimensions; }
    glm::ivec2 Measure(std::string_view utf8, std::string_view family, int pixelSize);
    // Lines of another language are rasterised afresh, as Han changes face.
    void SetLanguage(std::string_view code);
    void EndFrame()
    {
        cache_.EndFrame();
        rasteriser_.EndFrame();
    }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct Page {
        GLuint texture = 0;
        glm::ivec2 dimensions{0};
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        int liveLines = 0;
    };

    // A free spot for a line of this size, or false when every page is full.
    bool Place(glm::ivec2 size, GlTextLine& line);
    bool PlaceOnPage(int page, glm::ivec2 size, GlTextLine& line);
    int AddPage(glm::ivec2 dimensions);
    void Forget(const GlTextLine& line);

    TextRasteriser rasteriser_;
    std::vector<Page> pages_;
    StringCache<GlTextLine> cache_;
};

} // namespace platform
