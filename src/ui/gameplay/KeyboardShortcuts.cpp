/*
 * Turns a key name into a ShortcutKey, and a ShortcutKey into one call on the gameplay interface.
 * The bool that call returns goes straight back to the caller, so a press the interface declines
 * is reported as unused.
 */
#include "ui/gameplay/KeyboardShortcuts.h"

#include "ui/gameplay/GameplayUI.h"

#include <array>
#include <utility>

namespace drovenne {

std::optional<ShortcutKey> ShortcutKeyFromName(std::string_view name)
{
    // Both enter keys map to one ShortcutKey. The comparison is exact, so "space" finds nothing.
    static constexpr std::array<std::pair<std::string_view, ShortcutKey>, 5> names{{
        {"Space", ShortcutKey::Space},
        {"F", ShortcutKey::F},
        {"Escape", ShortcutKey::Escape},
        {"Return", ShortcutKey::Enter},
        {"Keypad Enter", ShortcutKey::Enter},
    }};
    for (const auto& [keyName, key] : names) {
        if (keyName == name) {
            return key;
        }
    }
    return std::nullopt;
}

bool KeyboardShortcuts::KeyDown(ShortcutKey key)
{
    switch (key) {
    case ShortcutKey::Space:
        return ui_.TogglePause();
    case ShortcutKey::F:
        return ui_.ToggleFastForward();
    case ShortcutKey::Escape:
        return ui_.Back();
    case ShortcutKey::Enter:
        return ui_.ConfirmPlacement();
    }
    return false;
}

} // namespace drovenne
