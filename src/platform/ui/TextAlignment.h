/*
 * Alignment choices and the default font family for the interface's text elements.
 */
#pragma once

namespace platform::ui {

enum class HorizontalAlignment { Left = 0, Centre = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

inline constexpr const char* DefaultFontFamily = "Noto Sans";

} // namespace platform::ui
