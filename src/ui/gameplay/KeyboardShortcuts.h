#pragma once

#include <optional>
#include <string_view>

namespace drovenne {

class GameplayUI;

// The keys the game listens to, whatever the window system calls them.
enum class ShortcutKey { Space = 0, F = 1, Escape = 2, Enter = 3 };

// The key named as SDL_GetKeyName names it ("Space", "F", "Escape",
// "Return", "Keypad Enter"), if it is one of ours.
std::optional<ShortcutKey> ShortcutKeyFromName(std::string_view name);

// Desktop habits: Space pauses and plays, F toggles fast forward, Esc
// cancels a placement or goes back, Enter confirms a valid placement.
class KeyboardShortcuts {
public:
    explicit KeyboardShortcuts(GameplayUI& ui) : ui_(ui) { }

    // Whether the key did something; unused keys are the caller's.
    bool KeyDown(ShortcutKey key);

private:
    GameplayUI& ui_;
};

} // namespace drovenne
