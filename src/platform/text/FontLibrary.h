#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Open SDL2_ttf fonts by family and pixel size, opened once and kept. A family
// that is not installed falls back to Noto Sans, then DejaVu Sans, with one
// warning per family.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool IsReady() const { return ready_; }
    // Null when no font at all can be opened.
    TTF_Font* Get(std::string_view family, int pixelSize);
    // Null, without a warning, when the family is not installed.
    TTF_Font* GetInstalled(std::string_view family, int pixelSize);

private:
    using Key = std::pair<std::string, int>;

    TTF_Font* Open(const std::string& family, int pixelSize);

    bool ready_ = false;
    std::map<Key, TTF_Font*> installed_;
    std::map<Key, TTF_Font*> chosen_; // the family asked for, or its substitute
};

} // namespace platform
