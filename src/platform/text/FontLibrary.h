#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>

namespace platform {

// SDL2_ttf fonts by family, each opened once and kept: a face is large
// (a CJK collection most of all), so one face serves every pixel size. A
// font handed out is at the size asked for until the next call. A family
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
    struct OpenFont {
        TTF_Font* font = nullptr; // null when the family is not installed
        int pixelSize = 0;
    };

    bool ready_ = false;
    std::map<std::string, OpenFont, std::less<>> installed_;
    std::map<std::string, std::string, std::less<>> chosen_; // the family asked for, or its substitute; "" for none
};

} // namespace platform
