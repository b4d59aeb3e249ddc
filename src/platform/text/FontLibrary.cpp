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
    for (auto& [key, font] : installed_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (ready_) {
        TTF_Quit();
    }
}

TTF_Font* FontLibrary::GetInstalled(std::string_view family, int pixelSize)
{
    if (!ready_ || pixelSize <= 0) {
        return nullptr;
    }
    auto key = std::make_pair(std::string(family), pixelSize);
    if (const auto it = installed_.find(key); it != installed_.end()) {
        return it->second;
    }
    // Failures are kept too, so a missing font is looked up once.
    TTF_Font* font = Open(key.first, pixelSize);
    installed_.emplace(std::move(key), font);
    return font;
}

TTF_Font* FontLibrary::Get(std::string_view family, int pixelSize)
{
    if (!ready_ || pixelSize <= 0) {
        return nullptr;
    }
    auto key = std::make_pair(std::string(family), pixelSize);
    if (const auto it = chosen_.find(key); it != chosen_.end()) {
        return it->second;
    }
    TTF_Font* chosen = nullptr;
    const std::array<std::string, 3> candidates = {key.first, "Noto Sans", "DejaVu Sans"};
    for (const std::string& name : candidates) {
        chosen = GetInstalled(name, pixelSize);
        if (chosen != nullptr) {
            if (name != key.first) {
                Log::Warning("Text: font family \"" + key.first + "\" is not installed; using " + name);
            }
            break;
        }
    }
    if (chosen == nullptr) {
        Log::Error("Text: no font found for \"" + key.first + "\" (nor Noto Sans, nor DejaVu Sans)");
    }
    chosen_.emplace(std::move(key), chosen);
    return chosen;
}

TTF_Font* FontLibrary::Open(const std::string& family, int pixelSize)
{
    const auto file = FindFont(family);
    if (!file) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->faceIndex);
    if (font == nullptr) {
        Log::Warning("Text: cannot open " + file->path.string() + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

} // namespace platform
