#pragma once

#include "platform/render/gl/GameWindow.h"

#include <optional>

namespace drovenne {

// The window's place, size and fullscreen state, kept in the device store
// beside the settings record under "WINDOW", so the next start opens the
// window the way the player left it. The store must be open.
inline constexpr const char* WindowPlacementKey = "WINDOW";

// None when nothing usable is kept (absent, unreadable or out of range).
std::optional<platform::WindowPlacement> LoadWindowPlacement();
void SaveWindowPlacement(const platform::WindowPlacement& placement);

} // namespace drovenne
