#pragma once

#include <string>
#include <string_view>

namespace platform {

// Right-to-left text for an interface that draws left to right: each line
// ("\n" apart) is laid out as a right-to-left paragraph, Arabic letters take
// their joined presentation forms (lam-alef as one ligature) and the line is
// put in display order. Numbers and Latin words keep their own order inside
// the line, and "<sprite=N>" tags stay whole, placed as the word they stand
// for.
std::string ShapeRightToLeft(std::string_view logical);

// Whether the text holds letters of a right-to-left script, logical or
// already shaped.
bool HasRightToLeftLetters(std::string_view utf8);

} // namespace platform
