#pragma once

#include <string>

namespace drovenne::ui {

// The title of a guidebook page, from "GB_TITLE_" and the page's number.
std::string GuidebookTitle(int page);
// Its text: the "GB_DESC_<n>_0" paragraph, and "GB_DESC_<n>_1" after a
// blank line when the page has one, with the connection limits the game
// ships in place of "{w}", "{h}" and "{d}", each in brackets. Empty, and
// logged, when the first paragraph is missing.
std::string GuidebookDescription(int page);

} // namespace drovenne::ui
