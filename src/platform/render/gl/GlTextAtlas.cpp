/*
 * Packs rasterised lines of text into shared textures and reports where each one lies. Get looks
 * in the cache first; on a miss it renders the line, finds it a spot through Place, uploads its
 * texels and stores the result. Pages fill in shelves, rows of lines of similar height. A count of
 * live lines ties cache and pages together: Get raises it, Forget lowers it, and a page that
 * reaches zero starts over in the same texture.
 */
#include "platform/render/gl/GlTextAtlas.h"

#include <glm/common.hpp>

#include <string>

namespace platform {
namespace {

// A texel of space between lines.
constexpr int Gap = 1;

} // namespace

GlTextAtlas::GlTextAtlas() : cache_(FramesToKeep, [this](GlTextLine& line) { Forget(line); }) { }

GlTextAtlas::~GlTextAtlas()
{
    // Forget indexes pages_, so the cache is emptied while the pages still exist.
    cache_.Clear();
    for (const Page& page : pages_) {
        glDeleteTextures(1, &page.texture);
    }
}

const GlTextLine* GlTextAtlas::Get(std::string_view utf8, std::string_view family, int pixelSize, FrameStats& stats,
    const std::function<void()>& beforeClear)
{
    TextKey key{std::string(utf8), std::string(family), pixelSize};
    if (const GlTextLine* hit = cache_.Find(key)) {
        // A remembered empty line has page -1 and comes back as null without another render.
        return hit->page >= 0 ? hit : nullptr;
    }
    ++stats.textRenders;
    const TextBitmap bitmap = rasteriser_.Render(utf8, family, pixelSize);
    stats.textMissingGlyphs += bitmap.missingGlyphs;
    GlTextLine line;
    if (!bitmap.coverage.empty()) {
        const glm::ivec2 size(bitmap.width, bitmap.height);
        if (!Place(size, line)) {
            if (beforeClear) {
                beforeClear();
            }
            // Forgetting the lines is what empties the shelves, so the second Place starts on bare
            // pages.
            cache_.Clear();
            Place(size, line);
        }
        line.size = size;
        const Page& page = pages_[static_cast<std::size_t>(line.page)];
        glBindTexture(GL_TEXTURE_2D, page.texture);
        // Rows are uploaded without padding; at GL's default alignment of 4, a row 5 texels wide
        // would be read as 8 bytes and skew the line.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, line.origin.x, line.origin.y, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE,
            bitmap.coverage.data());
        ++pages_[static_cast<std::size_t>(line.page)].liveLines;
    }
    // Lines that render to nothing are remembered too, so they are not retried every frame.
    const GlTextLine& stored = cache_.Insert(std::move(key), line);
    return stored.page >= 0 ? &stored : nullptr;
}

glm::ivec2 GlTextAtlas::Measure(std::string_view utf8, std::string_view family, int pixelSize)
{
    return rasteriser_.Measure(utf8, family, pixelSize);
}

void GlTextAtlas::SetLanguage(std::string_view code)
{
    rasteriser_.SetLanguage(code);
    // TextKey holds no language, so lines cached under the old one would still be found.
    cache_.Clear();
}

bool GlTextAtlas::Place(glm::ivec2 size, GlTextLine& line)
{
    for (int page = 0; page < static_cast<int>(pages_.size()); ++page) {
        if (PlaceOnPage(page, size, line)) {
            return true;
        }
    }
    // With the gap, 1023 texels a side is the most a standard page takes. A larger line may go
    // past MaxPages, as clearing could not make room for it.
    const bool isOversized = size.x + Gap > PageSize || size.y + Gap > PageSize;
    if (static_cast<int>(pages_.size()) >= MaxPages && !isOversized) {
        return false;
    }
    // A line larger than a page gets a page of its own size.
    const int page = AddPage(glm::max(glm::ivec2(PageSize), size + Gap));
    return PlaceOnPage(page, size, line);
}

bool GlTextAtlas::PlaceOnPage(int pageIndex, glm::ivec2 size, GlTextLine& line)
{
    Page& page = pages_[static_cast<std::size_t>(pageIndex)];
    const glm::ivec2 room = size + Gap;
    // A shelf not much taller than the line, so little height is wasted.
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= room.y && shelf.height <= room.y + room.y / 4 + 2 &&
            shelf.nextX + room.x <= page.dimensions.x) {
            line = {pageIndex, {shelf.nextX, shelf.y}, size};
            shelf.nextX += room.x;
            return true;
        }
    }
    if (page.nextShelfY + room.y > page.dimensions.y || room.x > page.dimensions.x) {
        return false;
    }
    page.shelves.push_back({page.nextShelfY, room.y, room.x});
    line = {pageIndex, {0, page.nextShelfY}, size};
    page.nextShelfY += room.y;
    return true;
}

int GlTextAtlas::AddPage(glm::ivec2 dimensions)
{
    Page page;
    page.dimensions = dimensions;
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, dimensions.x, dimensions.y, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Lines are drawn texel for pixel at whole-pixel places.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(page);
    return static_cast<int>(pages_.size()) - 1;
}

void GlTextAtlas::Forget(const GlTextLine& line)
{
    if (line.page < 0) {
        return;
    }
    Page& page = pages_[static_cast<std::size_t>(line.page)];
    if (--page.liveLines == 0) {
        page.shelves.clear();
        page.nextShelfY = 0;
    }
}

} // namespace platform
