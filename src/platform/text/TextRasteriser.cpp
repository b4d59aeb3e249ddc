#include "platform/text/TextRasteriser.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {
namespace {

void Prepare(TTF_Font* font, const TextRun& run)
{
    TTF_SetFontScriptName(font, run.script);
    TTF_SetFontDirection(font, run.direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

} // namespace

TTF_Font* TextRasteriser::FontFor(const TextRun& run, std::string_view family, int pixelSize)
{
    // Every run is Latin for now and takes the asked-for family; other
    // scripts will choose their own family here.
    TTF_Font* font = fonts_.Get(family, pixelSize);
    if (font != nullptr) {
        Prepare(font, run);
    }
    return font;
}

glm::ivec2 TextRasteriser::Measure(std::string_view utf8, std::string_view family, int pixelSize)
{
    glm::ivec2 size(0);
    for (const TextRun& run : SplitIntoRuns(utf8)) {
        TTF_Font* font = FontFor(run, family, pixelSize);
        if (font == nullptr) {
            return {0, 0};
        }
        int w = 0;
        int h = 0;
        const std::string text(run.utf8);
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        size.x += w;
        size.y = std::max(size.y, TTF_FontHeight(font));
    }
    return size;
}

TextBitmap TextRasteriser::Render(std::string_view utf8, std::string_view family, int pixelSize)
{
    const glm::ivec2 size = Measure(utf8, family, pixelSize);
    TextBitmap bitmap;
    if (size.x <= 0 || size.y <= 0) {
        return bitmap;
    }
    bitmap.width = size.x;
    bitmap.height = size.y;
    bitmap.coverage.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), 0);

    int penX = 0;
    for (const TextRun& run : SplitIntoRuns(utf8)) {
        TTF_Font* font = FontFor(run, family, pixelSize);
        const std::string text(run.utf8);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr) {
            Log::Warning(std::string("Text: cannot render a line: ") + TTF_GetError());
            continue;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (argb == nullptr) {
            continue;
        }
        SDL_LockSurface(argb);
        const int w = std::min(argb->w, bitmap.width - penX);
        const int h = std::min(argb->h, bitmap.height);
        for (int y = 0; y < h; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
            for (int x = 0; x < w; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
                bitmap.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                    static_cast<std::size_t>(penX + x)] = static_cast<std::uint8_t>(pixel >> 24);
            }
        }
        SDL_UnlockSurface(argb);
        penX += argb->w;
        SDL_FreeSurface(argb);
    }
    return bitmap;
}

} // namespace platform
