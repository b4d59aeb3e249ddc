/*
 * Opens SDL2_ttf fonts on demand and resizes them in place. Get settles on a family name once, by
 * trying candidates through GetInstalled, and remembers it in chosen_; GetInstalled keeps the one
 * open font of each family in installed_. Both hand out that same pointer, so a call with another
 * pixel size changes the font an earlier caller still holds.
 */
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
    // Fonts are closed while SDL2_ttf is still running, so TTF_Quit has to come last.
    for (auto& [family, open] : installed_) {
        if (open.font != nullptr) {
            TTF_CloseFont(open.font);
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
    auto it = installed_.find(family);
    if (it == installed_.end()) {
        // Failures are kept too, so a missing font is looked up once.
        OpenFont open;
        if (const auto file = FindFont(family)) {
            open.font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->faceIndex);
            if (open.font == nullptr) {
                Log::Warning("Text: cannot open " + file->path.string() + ": " + TTF_GetError());
            } else {
                TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
                open.pixelSize = pixelSize;
            }
        }
        it = installed_.emplace(std::string(family), open).first;
    }
    OpenFont& open = it->second;
    // Asking for 20 and then 32 pixels opens the file once at 20 and then only sets the size to
    // 32.
    if (open.font != nullptr && open.pixelSize != pixelSize) {
        TTF_SetFontSize(open.font, pixelSize);
        open.pixelSize = pixelSize;
    }
    return open.font;
}

TTF_Font* FontLibrary::Get(std::string_view family, int pixelSize)
{
    if (!ready_ || pixelSize <= 0) {
        return nullptr;
    }
    auto it = chosen_.find(family);
    if (it == chosen_.end()) {
        std::string chosen;
        // The first candidate that opens wins, so the substitutes are tried only when the family
        // asked for fails.
        const std::array<std::string, 3> candidates = {std::string(family), "Noto Sans", "DejaVu Sans"};
        for (const std::string& name : candidates) {
            if (GetInstalled(name, pixelSize) != nullptr) {
                chosen = name;
                break;
            }
        }
        if (chosen.empty()) {
            Log::Error("Text: no font found for \"" + std::string(family) + "\" (nor Noto Sans, nor DejaVu Sans)");
        } else if (chosen != family) {
            Log::Warning("Text: font family \"" + std::string(family) + "\" is not installed; using " + chosen);
        }
        it = chosen_.emplace(std::string(family), chosen).first;
    }
    // Going through GetInstalled again sets the size asked for now, which may differ from the one
    // used when the name was chosen.
    return it->second.empty() ? nullptr : GetInstalled(it->second, pixelSize);
}

} // namespace platform
