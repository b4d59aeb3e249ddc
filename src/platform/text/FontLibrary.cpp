#include "platform/text/FontLibrary.h"

#include "platform/core/Log.h"
#include "platform/text/FontLookup.h"

#include <array>

namespace platform {

FontLibrary::FontLibrary()
{
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        Log::Error(std::string("Text: cannot start SDL2_ttf: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (ready_) {
        TTF_Quit();
    }
}

TTF_Font* FontLibrary::Get(std::string_view family, int pixelSize)
{
    if (!ready_ || pixelSize <= 0) {
        return nullptr;
    }
    const auto key = std::make_pair(std::string(family), pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    // Failures are kept too, so a missing font is looked up and reported once.
    return fonts_[key] = Open(key.first, pixelSize);
}

TTF_Font* FontLibrary::Open(const std::string& family, int pixelSize)
{
    const std::array<std::string, 3> candidates = {family, "Noto Sans", "DejaVu Sans"};
    for (const std::string& name : candidates) {
        const auto file = FindFont(name);
        if (!file) {
            continue;
        }
        TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->faceIndex);
        if (font == nullptr) {
            Log::Warning("Text: cannot open " + file->path.string() + ": " + TTF_GetError());
            continue;
        }
        if (name != family) {
            Log::Warning("Text: font family \"" + family + "\" is not installed; using " + name);
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        return font;
    }
    Log::Error("Text: no font found for \"" + family + "\" (nor Noto Sans, nor DejaVu Sans)");
    return nullptr;
}

} // namespace platform
