/*
 * Fills placeholders in display text from left to right; the search resumes after each inserted
 * value, so a value containing the token is not expanded again.
 */
#include "ui/gameplay/TextFormat.h"

namespace drovenne::ui {

std::string WithValue(std::string text, std::string_view token, const std::string& value)
{
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
    return text;
}

std::string WithNumber(std::string text, int number)
{
    return WithValue(std::move(text), "{n}", std::to_string(number));
}

} // namespace drovenne::ui
