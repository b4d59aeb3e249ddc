#pragma once

#include <string>

namespace drovenne::ui {

// The text with every "{n}" replaced by the number.
std::string WithNumber(std::string text, int number);

} // namespace drovenne::ui
