#pragma once

#include <string>
#include <string_view>

namespace drovenne::ui {

// The text with every token (such as "{w}") replaced by the value.
std::string WithValue(std::string text, std::string_view token, const std::string& value);
// The text with every "{n}" replaced by the number.
std::string WithNumber(std::string text, int number);

} // namespace drovenne::ui
